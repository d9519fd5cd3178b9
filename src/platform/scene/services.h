#pragma once
// The subsystems composed around one scene, found by type: how a component of
// a platform module reaches the part it works with (a collider its physics
// world, a sound player the sound system) without knowing who composed them.
// Each is provided once, by whoever owns it, and outlives the scene's objects.

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kc {

class Services {
 public:
  template <class T>
  void provide(T& service) {
    for (auto& slot : slots_)
      if (slot.first == std::type_index(typeid(T))) {
        slot.second = &service;
        return;
      }
    slots_.emplace_back(std::type_index(typeid(T)), &service);
  }

  template <class T>
  T* find() const {
    for (const auto& slot : slots_)
      if (slot.first == std::type_index(typeid(T))) return static_cast<T*>(slot.second);
    return nullptr;
  }

  // Throws when none was provided: a component used outside any engine.
  template <class T>
  T& get() const {
    if (T* s = find<T>()) return *s;
    throw std::logic_error(std::string("no ") + typeid(T).name() + " was provided to this scene");
  }

 private:
  std::vector<std::pair<std::type_index, void*>> slots_;
};

}  // namespace kc
