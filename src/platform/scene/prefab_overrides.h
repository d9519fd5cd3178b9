#pragma once
// Field values a prefab use puts in place of the prefab's own, so two
// characters that differ only in their art can share one prefab:
//
//   {"prefab": "prefabs/girl.json", "name": "girl1",
//    "overrides": {"body/bodySprite": {"SpriteRenderer.sprite": "girl1_body.svg"},
//                  ".": {"EyeClose.enabled": false}}}
//
// Keys are object paths inside the prefab, as its references write them ("."
// is its root), then "Type.field" of the one component of that type on the
// object ("Type.enabled" for its switch). Values are read as strictly as the
// prefab's own and resolve references in the file that writes them. Objects a
// prefab takes from prefabs of its own are out of reach.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/registry.h"

namespace kc {

struct PrefabOverride {
  const TypeInfo* type = nullptr;
  std::string field;  // one of the type's fields, or "enabled"
  std::string key;    // "Type.field", as messages name it
  const Json* value = nullptr;
};

class PrefabOverrides {
 public:
  // Throws (through `fail`) on anything but an object of objects whose keys
  // name registered types and their fields. `fail(path, key, message)` names
  // an object path inside the prefab and the key at fault; it must throw.
  using Fail =
      std::function<void(const std::string& path, const std::string& key, const std::string& m)>;
  PrefabOverrides(const Json& overrides, const Registry& registry, const Fail& fail);

  // The overrides of the object at `path` inside the prefab, or null. A path
  // two objects answer to is refused: an override must mean one object.
  const std::vector<PrefabOverride>* reach(const std::string& path, const Fail& fail);
  // A path no object of the prefab answered to, or null.
  const std::string* unreached() const;

 private:
  struct Target {
    std::vector<PrefabOverride> fields;
    bool reached = false;
  };
  std::map<std::string, Target> targets_;
};

}  // namespace kc
