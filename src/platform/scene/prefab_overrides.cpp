/*
 * Checks a whole overrides object up front and groups its fields by object path. Each path is then
 * claimed through reach(), which marks it, so that unreached() can afterwards report one that
 * matched nothing.
 */
#include "platform/scene/prefab_overrides.h"

namespace kc {

PrefabOverrides::PrefabOverrides(const Json& overrides, const Registry& registry,
                                 const Fail& fail) {
  if (!overrides.is_object()) fail(".", "overrides", "expected an object of object paths");
  for (auto& [path, fields] : overrides.items()) {
    if (path.empty()) fail(path, "overrides", "empty object path");
    if (!fields.is_object()) fail(path, "overrides", "expected an object of \"Type.field\" keys");
    // Created even when the path lists no fields, so an empty entry must still be reached.
    Target& t = targets_[path];
    for (auto& [key, value] : fields.items()) {
      // Splits at the first dot: "SpriteRenderer.sprite" has it at index 14, leaving "sprite" as
      // the field.
      std::size_t dot = key.find('.');
      if (dot == std::string::npos) fail(path, key, "expected \"Type.field\"");
      PrefabOverride o;
      o.key = key;
      o.field = key.substr(dot + 1);
      o.type = registry.find(key.substr(0, dot));
      // Points into the caller's JSON, which must outlive these overrides.
      o.value = &value;
      // The next check dereferences the type, so fail must not return.
      if (!o.type) fail(path, key, "unknown component type \"" + key.substr(0, dot) + "\"");
      if (o.field != "enabled" && !o.type->field(o.field))
        fail(path, key, "unknown field of " + o.type->name);
      t.fields.push_back(std::move(o));
    }
  }
}

const std::vector<PrefabOverride>* PrefabOverrides::reach(const std::string& path,
                                                          const Fail& fail) {
  auto it = targets_.find(path);
  if (it == targets_.end()) return nullptr;
  if (it->second.reached) fail(path, "overrides", "more than one object is \"" + path + "\"");
  it->second.reached = true;
  return &it->second.fields;
}

const std::string* PrefabOverrides::unreached() const {
  for (auto& [path, t] : targets_)
    if (!t.reached) return &path;
  return nullptr;
}

}  // namespace kc
