#pragma once
// Loads every scene in content/scenes (and so every sprite, sound and prefab
// they name) and reports every problem. Returns the number of problems.

#include <string>
#include <vector>

namespace kc {

class Engine;

struct ContentProblem {
  std::string scene;
  std::string message;
};

std::vector<ContentProblem> checkContent(Engine& engine);
std::vector<std::string> listScenes(const std::string& contentDir);

}  // namespace kc
