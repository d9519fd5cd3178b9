#include "app/content_check.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "platform/ads/advertising.h"
#include "platform/app/app_services.h"
#include "platform/app/assets.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_survey.h"
#include "platform/render/sprite_asset.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/svg_rasteriser.h"
#include "platform/ui/controls.h"

namespace kc {

namespace {

// Every sprite made as the game makes it to draw it: the SVGs at the sizes
// each scene draws them at on this screen (its first frame, what it switches
// on later and the advertisements over it, as the sprite warmer learns them),
// every other sprite of the scenes at its own size, the PNGs decoded whole. A
// file that reads well but cannot be drawn (a PNG cut short) shows only here.
// All are rasterised at once, as the game does when it opens a scene.
void checkSpritesAsDrawn(Engine& engine, const std::vector<std::string>& scenes,
                         std::vector<ContentProblem>& problems) {
  const Vec2 screen = engine.screenSize();
  std::vector<SvgRaster> jobs;
  std::map<std::pair<std::string, int>, std::string> wanted;  // (file, side): the first scene
  auto want = [&](SvgRaster job, const std::string& scene) {
    if (wanted.emplace(std::make_pair(job.path, job.side), scene).second)
      jobs.push_back(std::move(job));
  };
  SceneSurvey survey(engine.assets().root(), {}, engine.ads().pictures());
  DrawList list;
  for (const std::string& name : scenes) {
    std::string error;  // a scene that cannot be opened is reported by the check itself
    if (!survey.survey(name, screen, list, error)) continue;
    survey.ads().appendPreviews(list);
    for (SvgRaster& job : SdlTextureCache::missing(list, screen.y / list.viewHeight, nullptr))
      want(std::move(job), name);
  }
  std::set<std::string> drawn;
  for (const auto& [key, scene] : wanted) drawn.insert(key.first);
  std::vector<const SpriteAsset*> images;
  engine.sprites().forEach([&](const SpriteAsset& sprite) {
    if (!isSvgFile(sprite.path)) {
      images.push_back(&sprite);
    } else if (!drawn.count(sprite.path)) {
      SvgRaster job;
      job.path = sprite.path;
      job.side = SdlTextureCache::rasterSide(sprite, sprite.width, sprite.height);
      const bool wide = sprite.width >= sprite.height;
      (wide ? job.width : job.height) = job.side;
      want(std::move(job), "");
    }
  });
  rasteriseSvgs(jobs);
  std::set<std::string> reported;  // one problem a file, at the first size that fails
  for (const SvgRaster& job : jobs) {
    if (job.surface || !reported.insert(job.path).second) continue;
    problems.push_back({wanted[{job.path, job.side}],
                        job.path + ": cannot be drawn at " + std::to_string(job.side) +
                            " pixels on its longer side: " + job.error});
  }
  freeSvgSurfaces(jobs);
  for (const SpriteAsset* image : images) {
    std::string error;
    SDL_Surface* s = SdlTextureCache::makeSurface(*image, 0, error);
    if (s)
      SDL_FreeSurface(s);
    else
      problems.push_back({"", image->path + ": cannot be drawn: " + error});
  }
}

}  // namespace

std::vector<std::string> listScenes(const std::string& contentDir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(contentDir + "/scenes", ec)) {
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<ContentProblem> checkContent(Engine& engine) {
  std::vector<ContentProblem> problems;
  auto scenes = listScenes(engine.assets().root());
  if (scenes.empty()) problems.push_back({"", engine.assets().root() + "/scenes: no scenes"});
  // Scenes to preload must exist, or their sprites are never ready ahead.
  for (const std::string& name : engine.app().config().preloadScenes)
    if (!engine.sceneExists(name))
      problems.push_back({"", engine.assets().root() +
                                  "/config.json: field \"preloadScenes\": no scene \"" + name +
                                  "\""});
  for (auto& name : scenes) {
    try {
      engine.loadSceneNow(name);
      // Let every component start: a start that fails is a content problem too.
      LogCapture log(engine.log());
      engine.frame(1.0f / 60.0f);
      if (log.errors() > 0) problems.push_back({name, log.text()});
      // Buttons that open a level by name must name a scene that exists.
      engine.forEachObject([&](SceneObject& o) {
        auto* b = o.get<Button>();
        if (!b || !b->hasArg || (b->op != "levelSelect" && b->op != "GoToNextLeve") ||
            engine.sceneExists(b->arg))
          return;
        problems.push_back({name, engine.assets().root() + "/scenes/" + name + ".json: object \"" +
                                      o.path() + "\": field \"Button.arg\": no scene \"" + b->arg +
                                      "\""});
      });
    } catch (const ContentError& e) {
      problems.push_back({name, e.what()});
    }
  }
  checkSpritesAsDrawn(engine, scenes, problems);
  return problems;
}

}  // namespace kc
