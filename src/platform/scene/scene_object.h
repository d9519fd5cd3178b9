#pragma once
// A scene object: name, tag, active flag, placement relative to its parent,
// ordered children and components. Its scene owns every object; code holds
// plain pointers, which stay valid until the end of the frame in which the
// object is destroyed.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace kc {

class Component;
class Engine;
class SceneGraph;

class SceneObject {
 public:
  SceneObject(SceneGraph& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  SceneGraph& scene() const { return *scene_; }
  // The engine composing its scene, for the game's code (engine.h).
  Engine& engine() const;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // "root/child/this": the names from the top of the hierarchy, for messages.
  std::string path() const;
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }

  // Own flag, and whether this object and every ancestor are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  // Placement relative to the parent.
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) { localPos_ = p; }
  Quat localRotation() const { return localRot_; }
  void setLocalRotation(Quat q) { localRot_ = q; }
  Vec3 localEuler() const { return localRot_.toEuler(); }
  void setLocalEuler(Vec3 degrees) { localRot_ = Quat::fromEuler(degrees); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  // World placement, derived through the parent chain.
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 euler() const { return rotation().toEuler(); }
  void setEuler(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
  Vec3 worldScale() const;  // product of the local scales up the chain
  Vec3 toWorldPoint(Vec3 local) const;
  Vec3 toLocalPoint(Vec3 world) const;

  // Hierarchy. keepWorld keeps the world placement; otherwise the local values stay.
  SceneObject* parent() const { return parent_; }
  void setParent(SceneObject* newParent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int i) const;  // nullptr when out of range
  const std::vector<SceneObject*>& children() const { return children_; }
  int siblingIndex() const;
  SceneObject* findChild(const std::string& name) const;  // direct children only

  // Components.
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->getInChildren<T>()) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T* add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }
  void attach(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destruction happens at the end of the frame, with every child.
  void destroy();
  bool destroyed() const { return destroyed_; }

  // Survives scene loads (only top-level objects can).
  void keepAcrossScenes();
  bool keptAcrossScenes() const { return persistent_; }

  // True the first time `what` is noted on this object: a line about a part
  // the object lacks is logged once, not on every step that needs it.
  bool firstNoted(const std::string& what);

 private:
  friend class SceneGraph;
  friend class Component;
  friend class SceneLoader;
  void refreshActivation(bool parentActive);
  void unlinkFromParent();

  SceneGraph* scene_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  bool zombie_ = false;      // destroyed; memory kept until the scene closes
  bool lastActive_ = false;  // activeInHierarchy as last propagated to components
  Vec3 localPos_{};
  Quat localRot_{};
  Vec3 localScale_{1, 1, 1};
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::string> noted_;
};

}  // namespace kc
