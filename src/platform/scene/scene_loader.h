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
// placement, and "overrides" its components' fields: prefab_overrides.h). References:
// "path/from/the/file/root" ("." is a prefab's own root), "#id", or null.
//
// Before anything is built, the objects a file asks for are counted through
// its prefabs (which multiply when prefabs include prefabs): a scene past
// kMaxObjects, or past kMaxContentBytes of text with every inclusion counted,
// is refused, naming the chain of prefabs that passes the limit.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/registry.h"

namespace kc {

class SceneGraph;
class SceneObject;
struct PrefabOverride;

class SceneLoader {
 public:
  SceneLoader(SceneGraph& scene, std::string fileName);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Returns the new top-level objects (staged: no hooks called yet).
  std::vector<SceneObject*> load(const std::string& json);

  static bool isValidSceneName(const std::string& name);

  // The biggest scene of the game builds fewer than 200 objects.
  static constexpr std::size_t kMaxObjects = 10000;
  static constexpr std::size_t kMaxContentBytes = 16u << 20;

 private:
  struct Scope;
  class Context;
  struct Prefab {
    std::string path;                      // as messages name it
    std::string error;                     // why it cannot be included, or ""
    const Json* object = nullptr;          // its "object", when there is no error
    std::shared_ptr<const Json> document;  // which holds it
    std::size_t bytes = 0;
  };
  struct Tally;
  const Prefab& prefab(const std::string& relative);
  void tally(const Json& j, const std::string& parentPath, int nesting, int depth, Tally& t);
  [[noreturn]] void refuseOverTally(const Tally& t, Scope& scope);
  SceneObject* build(const Json& j, SceneObject* parent, Scope& scope, const std::string& path,
                     int depth);
  // The overrides a prefab use set for the object at `inside` the prefab.
  struct Reached {
    const std::vector<PrefabOverride>* overrides = nullptr;
    std::string inside;
  };
  void readComponents(const Json& list, SceneObject& o, Scope& scope, const std::string& path,
                      const Reached& reached);
  void setField(Component& c, const std::string& key, const Json& v, LoadContext& ctx);
  std::function<void(const std::string&, const std::string&, const std::string&)> overrideFail(
      Scope& inner);

  SceneGraph& scene_;
  std::string file_;
  std::vector<SceneObject*> roots_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<std::function<void()>> pending_;
  // Each parent's children (or a scope's roots) by name, the first of a name
  // as findChild finds it, made the first time a reference walks through
  // them: many references among thousands of siblings would otherwise scan
  // the siblings once each (minutes for a large scene).
  std::unordered_map<const void*, std::unordered_map<std::string, SceneObject*>> childIndex_;
  SceneObject* named(const void* parent, const std::vector<SceneObject*>& children,
                     const std::string& name);
  std::map<std::string, Prefab> prefabs_;  // each file read once, by the path content gives
  bool committed_ = false;
};

}  // namespace kc
