#include "app/content_check.h"

#include <algorithm>
#include <filesystem>

#include "platform/app/assets.h"
#include "platform/app/log.h"
#include "platform/scene/content_error.h"
#include "platform/scene/engine.h"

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
  for (auto& name : scenes) {
    try {
      engine.loadSceneNow(name);
      // Let every component start: a start that fails is a content problem too.
      LogCapture log;
      engine.frame(1.0f / 60.0f);
      if (log.errors() > 0) problems.push_back({name, log.text()});
    } catch (const ContentError& e) {
      problems.push_back({name, e.what()});
    }
  }
  return problems;
}

}  // namespace kc
