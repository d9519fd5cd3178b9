#pragma once
// Reflection: each component type declares its name, the fields that scene
// files may set, its operations callable by name (control bindings, tween
// handlers) and its routines startable by name, in one short declaration:
//
//   void level3::describe(TypeBuilder<level3>& t) {
//     t.field("toolCount", &level3::toolCount)
//      .op("GoToSelection", &level3::GoToSelection)
//      .op("GoToNextLeve", &level3::GoToNextLeve)
//      .routine("checkTemprature", &level3::checkTemprature);
//   }
//   registry.add<level3>("level3");

#include <cfloat>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/app/content_error.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kc {

using Json = nlohmann::json;

// The argument of a call by name: nothing, a number or a text.
struct CallArg {
  enum class Kind { None, Number, Text } kind = Kind::None;
  float number = 0;
  std::string text;
  static CallArg none() { return {}; }
  static CallArg of(float v) { return {Kind::Number, v, {}}; }
  static CallArg of(int v) { return {Kind::Number, static_cast<float>(v), {}}; }
  static CallArg of(std::string s) { return {Kind::Text, 0, std::move(s)}; }
};

// What a field reader can ask of the loader.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual SceneGraph& scene() = 0;
  // Throws a ContentError naming the file, the object path and the field.
  [[noreturn]] virtual void fail(const std::string& message) = 0;
  // Runs after every object of the file exists (object and component references),
  // with a context that still names this object and field.
  virtual void later(std::function<void(LoadContext&)> resolve) = 0;
  // Resolves "path/from/root", "#id" or null; fails when nothing is there.
  virtual SceneObject* resolveObject(const Json& ref) = 0;
};

template <class M, class Enable = void>
struct FieldCodec;  // static void read(const Json&, M&, LoadContext&)

template <>
struct FieldCodec<bool> {
  static void read(const Json& j, bool& v, LoadContext& c) {
    if (!j.is_boolean()) c.fail("expected true or false");
    v = j.get<bool>();
  }
};
template <>
struct FieldCodec<int> {
  static void read(const Json& j, int& v, LoadContext& c) {
    if (!j.is_number_integer()) c.fail("expected a whole number");
    auto x = j.get<long long>();
    if (x < INT32_MIN || x > INT32_MAX) c.fail("number out of range");
    v = static_cast<int>(x);
  }
};
template <>
struct FieldCodec<float> {
  static void read(const Json& j, float& v, LoadContext& c) {
    if (!j.is_number()) c.fail("expected a number");
    // Beyond a float's range the value would arrive as infinity.
    double d = j.get<double>();
    if (!(d >= -FLT_MAX && d <= FLT_MAX)) c.fail("number out of range");
    v = static_cast<float>(d);
  }
};
template <>
struct FieldCodec<std::string> {
  static void read(const Json& j, std::string& v, LoadContext& c) {
    if (!j.is_string()) c.fail("expected a text");
    v = j.get<std::string>();
  }
};

void readFloats(const Json& j, float* out, int n, LoadContext& c);

template <>
struct FieldCodec<Vec2> {
  static void read(const Json& j, Vec2& v, LoadContext& c) { readFloats(j, &v.x, 2, c); }
};
template <>
struct FieldCodec<Vec3> {
  static void read(const Json& j, Vec3& v, LoadContext& c) { readFloats(j, &v.x, 3, c); }
};
template <>
struct FieldCodec<Color> {
  // [r, g, b, a] on 0..1, or "#rrggbb" / "#rrggbbaa".
  static void read(const Json& j, Color& v, LoadContext& c);
};
template <>
struct FieldCodec<SceneObject*> {
  static void read(const Json& j, SceneObject*& v, LoadContext& c) {
    c.later([&v, ref = j](LoadContext& lc) { v = lc.resolveObject(ref); });
  }
};
// A reference to a component: the path of the object that carries it.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(const Json& j, T*& v, LoadContext& c) {
    c.later([&v, ref = j](LoadContext& lc) {
      SceneObject* o = lc.resolveObject(ref);
      if (!o) {
        v = nullptr;
        return;
      }
      v = o->get<T>();
      if (!v) lc.fail("object \"" + o->name() + "\" has no component of the kind this field needs");
    });
  }
};
template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const Json& j, std::vector<T>& v, LoadContext& c) {
    if (!j.is_array()) c.fail("expected a list");
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], v[i], c);
  }
};

// A number as a message shows it: "0.01", "3600", "1e-30".
std::string numberText(double v);

// A check for field(): the value lies from `lo` to `hi`, and `what` says what
// it counts ("seconds").
template <class M>
auto within(M lo, M hi, const char* what) {
  return [lo, hi, what](const M& v) -> std::string {
    if (v >= lo && v <= hi) return {};
    return std::string("expected ") + what + " from " + numberText(static_cast<double>(lo)) +
           " to " + numberText(static_cast<double>(hi)) + ", not " +
           numberText(static_cast<double>(v));
  };
}

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, LoadContext&)> read;
};

struct OpInfo {
  std::string name;
  std::function<void(Component&, const CallArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<std::pair<std::string, std::function<Routine(Component&)>>> routines;
  const FieldInfo* field(const std::string& n) const;
  const OpInfo* op(const std::string& n) const;
  const std::function<Routine(Component&)>* routine(const std::string& n) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // `member` may belong to T or to one of its bases.
  template <class M, class B>
  TypeBuilder& field(const char* name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the field must belong to the type or a base");
    info_.fields.push_back({name, [member](Component& c, const Json& j, LoadContext& ctx) {
                              FieldCodec<M>::read(j, static_cast<B&>(static_cast<T&>(c)).*member,
                                                  ctx);
                            }});
    return *this;
  }
  // A field whose value must also pass `check`, which returns what is wrong
  // with it or "" (see within()); a value it refuses fails the load.
  template <class M, class B, class Check>
  TypeBuilder& field(const char* name, M B::*member, Check check) {
    static_assert(std::is_base_of_v<B, T>, "the field must belong to the type or a base");
    info_.fields.push_back({name, [member, check](Component& c, const Json& j, LoadContext& ctx) {
                              M& v = static_cast<B&>(static_cast<T&>(c)).*member;
                              FieldCodec<M>::read(j, v, ctx);
                              if (std::string wrong = check(v); !wrong.empty()) ctx.fail(wrong);
                            }});
    return *this;
  }
  TypeBuilder& op(const char* name, void (T::*fn)()) {
    info_.ops.push_back({name, [fn](Component& c, const CallArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  TypeBuilder& op(const char* name, void (T::*fn)(float)) {
    info_.ops.push_back({name, [fn](Component& c, const CallArg& a) {
                           (static_cast<T&>(c).*fn)(a.kind == CallArg::Kind::Number ? a.number
                                                                                    : 0.0f);
                         }});
    return *this;
  }
  TypeBuilder& op(const char* name, void (T::*fn)(std::string)) {
    info_.ops.push_back({name, [fn](Component& c, const CallArg& a) {
                           (static_cast<T&>(c).*fn)(a.kind == CallArg::Kind::Text ? a.text
                                                                                  : std::string{});
                         }});
    return *this;
  }
  TypeBuilder& op(const char* name, void (T::*fn)(const std::string&)) {
    info_.ops.push_back({name, [fn](Component& c, const CallArg& a) {
                           static const std::string none;
                           (static_cast<T&>(c).*fn)(a.kind == CallArg::Kind::Text ? a.text : none);
                         }});
    return *this;
  }
  TypeBuilder& routine(const char* name, Routine (T::*fn)()) {
    info_.routines.emplace_back(name, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); });
    return *this;
  }

 private:
  TypeInfo& info_;
};

class Registry {
 public:
  // T must have `static void describe(TypeBuilder<T>&)`.
  template <class T>
  void add(const std::string& name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->make = [] { return std::make_unique<T>(); };
    TypeBuilder<T> b(*info);
    T::describe(b);
    const TypeInfo* raw = info.get();
    byName_[name] = std::move(info);
    byType_[typeid(T).name()] = raw;
  }
  const TypeInfo* find(const std::string& name) const;
  std::vector<const TypeInfo*> types() const;  // by name
  template <class T>
  const TypeInfo* of() const {
    auto it = byType_.find(typeid(T).name());
    return it == byType_.end() ? nullptr : it->second;
  }
  // Creates a component of a registered type (type info attached).
  std::unique_ptr<Component> make(const std::string& name) const;
  // Attaches type info to a component created in code, when its type is registered.
  void stamp(Component& c) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::map<std::string, const TypeInfo*> byType_;
};

}  // namespace kc
