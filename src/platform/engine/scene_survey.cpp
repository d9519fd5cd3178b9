#include "platform/engine/scene_survey.h"

#include <vector>

#include "platform/ads/advertising.h"
#include "platform/app/assets.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite_asset.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/controls.h"

namespace kc {

SceneSurvey::SceneSurvey(const std::string& contentDir, ContentOpener open,
                         std::shared_ptr<HouseAdPictures> adPictures) {
  EngineOptions o;
  o.contentDir = contentDir;
  o.dataDir = ":memory:";  // no settings file is read or written
  o.seed = 1;
  o.headless = true;
  o.skipUnknownComponents = true;
  o.adPictures = std::move(adPictures);
  engine_ = std::make_unique<Engine>(std::move(o));
  engine_->assets().setOpener(std::move(open));
}

SceneSurvey::~SceneSurvey() = default;

Advertising& SceneSurvey::ads() { return engine_->ads(); }

bool SceneSurvey::survey(const std::string& scene, Vec2 screen, DrawList& list,
                         std::string& error) {
  try {
    engine_->setScreenSize(screen);
    engine_->loadSceneNow(scene);
    engine_->frame(0);  // components start and the interface is laid out
    engine_->draw(list);
    // Then everything the scene holds, shown: what the game switches on later
    // (a grid of items, a tool's parts) is wanted too, at the size its file gives.
    // Listed first: switching things on runs their hooks, which must not
    // change the hierarchy under the walk.
    std::vector<SceneObject*> all;
    engine_->forEachObject([&all](SceneObject& o) { all.push_back(&o); });
    for (SceneObject* o : all) {
      if (o->destroyed()) continue;
      if (!o->activeSelf()) o->setActive(true);
      for (const auto& c : o->components())
        if (dynamic_cast<SpriteRenderer*>(c.get()) || dynamic_cast<Image*>(c.get()) ||
            dynamic_cast<SpriteMask*>(c.get()))
          c->setEnabled(true);
    }
    engine_->frame(0);
    engine_->draw(later_);
    for (DrawItem& item : later_.items)
      if (item.sprite) list.items.push_back(std::move(item));
    return true;
  } catch (const ContentError& e) {
    error = e.what();
    list.items.clear();
    return false;
  }
}

bool surveyForGame(Engine& game, std::unique_ptr<SceneSurvey>& survey, const std::string& scene,
                   DrawList& list) {
  if (!survey)
    survey = std::make_unique<SceneSurvey>(game.assets().root(), game.assets().opener(),
                                           game.ads().pictures());
  std::string error;
  if (!survey->survey(scene, game.screenSize(), list, error)) {
    game.log().warning("cannot preload the sprites of scene \"" + scene + "\": " + error);
    return false;
  }
  for (DrawItem& item : list.items) {
    if (!item.sprite) continue;
    std::string ignored;  // a sprite that cannot be read is reported when it is drawn
    item.sprite = game.sprites().get(item.sprite->name, ignored);
  }
  (game.mainCamera() ? game.ads() : survey->ads()).appendPreviews(list);
  return true;
}

}  // namespace kc
