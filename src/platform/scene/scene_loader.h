#pragma once
// Builds scene objects from a scene file (JSON). Strict: unknown keys,
// component types and fields, wrong types, dangling references and paths that
// leave content/ are errors naming the file, the object path and the field.
//
//   {"objects": [ {"name": "Main Camera", "components": [{"type": "Camera"}]},
//                 {"prefab": "prefabs/ExitPanel.json", "position": [0, 0, 0]} ]}
//
// Object keys: name, tag, id, active, position, rotation (Euler degrees),
// scale, components, children, prefab (a file under content/ whose "object" is
// included here; the entry's other keys override its name, tag, id, active and
// placement). References: "path/from/the/file/root" ("." is a prefab's own
// root), "#id", or null.

#include <map>
#include <string>
#include <vector>

#include "platform/scene/registry.h"

namespace kc {

class Engine;
class SceneObject;

class SceneLoader {
 public:
  SceneLoader(Engine& engine, std::string fileName);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Returns the new top-level objects (staged: no hooks called yet).
  std::vector<SceneObject*> load(const std::string& json);

  static bool isValidSceneName(const std::string& name);

 private:
  struct Scope;
  class Context;
  SceneObject* build(const Json& j, SceneObject* parent, Scope& scope, const std::string& path,
                     int depth);
  void readComponents(const Json& list, SceneObject& o, Scope& scope, const std::string& path);

  Engine& engine_;
  std::string file_;
  std::vector<SceneObject*> roots_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<std::function<void()>> pending_;
  bool committed_ = false;
};

}  // namespace kc
