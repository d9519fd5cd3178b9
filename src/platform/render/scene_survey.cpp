/*
 * Produces the draw list of a scene with one headless engine, which is kept and reused from survey
 * to survey. Each survey sets the screen size before loading, so the frame that follows already
 * lays out for it, and the list is built only after that frame.
 */
#include "platform/render/scene_survey.h"

#include "platform/scene/content_error.h"
#include "platform/scene/engine.h"

namespace kc {

SceneSurvey::SceneSurvey(const std::string& contentDir) {
  EngineOptions o;
  o.contentDir = contentDir;
  o.dataDir = ":memory:";  // no settings file is read or written
  o.seed = 1;
  o.headless = true;
  o.skipUnknownComponents = true;
  engine_ = std::make_unique<Engine>(std::move(o));
}

SceneSurvey::~SceneSurvey() = default;

Advertising& SceneSurvey::ads() { return engine_->ads(); }

bool SceneSurvey::survey(const std::string& scene, Vec2 screen, DrawList& list,
                         std::string& error) {
  try {
    engine_->setScreenSize(screen);
    engine_->loadSceneNow(scene);
    engine_->frame(0);  // components start and the interface is laid out
    builder_.build(*engine_, list);
    return true;
  } catch (const ContentError& e) {
    // A content error leaves its text and an empty list; other exceptions pass to the caller.
    error = e.what();
    list.items.clear();
    return false;
  }
}

}  // namespace kc
