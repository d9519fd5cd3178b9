/*
 * Turns JSON values into numbers and colours, and looks up registered types and their members by
 * name. Lookups return null when nothing matches, while bad values go to the context's fail, which
 * throws.
 */
#include "platform/scene/registry.h"

#include <cstdio>
#include <typeinfo>

namespace kc {

std::string numberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The length is checked before anything is written, but an element that fails later leaves the
// earlier ones already stored in out.
void readFloats(const Json& j, float* out, int n, LoadContext& c) {
  if (!j.is_array() || j.size() != static_cast<std::size_t>(n))
    c.fail("expected a list of " + std::to_string(n) + " numbers");
  for (int i = 0; i < n; ++i) {
    FieldCodec<float>::read(j[static_cast<std::size_t>(i)], out[i], c);
  }
}

void FieldCodec<Color>::read(const Json& j, Color& v, LoadContext& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    bool ok = false;
    // The length test comes first because %2x also accepts a single digit. "#ff8000" reads as 255,
    // 128, 0 and keeps the alpha of 255, so it becomes about 1, 0.5, 0, 1.
    if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
    if (s.size() == 9 && s[0] == '#')
      ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
    if (!ok) c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (j.is_array() && j.size() == 3) {
    readFloats(j, &v.r, 3, c);
    v.a = 1;
  } else {
    // Anything but a string or a three-element list ends here, so a wrong shape is reported as
    // needing 4 numbers.
    readFloats(j, &v.r, 4, c);
  }
}

// The first match wins, and the pointer refers into the vector, so adding fields later may
// invalidate it.
const FieldInfo* TypeInfo::field(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(const std::string& n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

const std::function<Routine(Component&)>* TypeInfo::routine(const std::string& n) const {
  for (auto& r : routines)
    if (r.first == n) return &r.second;
  return nullptr;
}

const TypeInfo* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> Registry::types() const {
  std::vector<const TypeInfo*> all;
  for (auto& [name, info] : byName_) all.push_back(info.get());
  return all;
}

std::unique_ptr<Component> Registry::make(const std::string& name) const {
  const TypeInfo* t = find(name);
  if (!t) return nullptr;
  auto c = t->make();
  c->type_ = t;
  return c;
}

// typeid on the reference gives the object's most derived type, so an unregistered subclass of a
// registered type stays without type info. A type already set by make() is kept.
void Registry::stamp(Component& c) const {
  if (c.type_) return;
  auto it = byType_.find(typeid(c).name());
  if (it != byType_.end()) c.type_ = it->second;
}

}  // namespace kc
