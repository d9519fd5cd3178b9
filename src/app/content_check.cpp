#include "app/content_check.h"

#include <algorithm>
#include <filesystem>

#include "platform/app/app_services.h"
#include "platform/app/assets.h"
#include "platform/app/log.h"
#include "platform/scene/content_error.h"
#include "platform/scene/engine.h"
#include "platform/ui/controls.h"

namespace kc {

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
      LogCapture log;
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
  return problems;
}

}  // namespace kc
