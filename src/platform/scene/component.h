#pragma once
// Game code attached to a scene object.
//
// Lifecycle, in the order the engine calls it:
//   onCreated   once, when the object is first active in the hierarchy
//               (for a scene load: after every object and field of the scene is set up)
//   onEnabled   right after onCreated when enabled, and on every later switch-on
//               (own flag, or the object becoming active in the hierarchy)
//   onStarted   once, before the first frame in which the component is on;
//               in a loaded scene it follows every component's onCreated
//   onFixedStep, onFrame     while on (see Engine::frame for the order in a frame)
//   onDisabled  on every switch-off, and before onDestroyed
//   onDestroyed once, at the end of the frame in which the object was destroyed
// A component whose object is inactive gets no calls, and its routines end.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/routine/routine.h"

namespace kc {

class Engine;
class SceneGraph;
class SceneObject;
struct TypeInfo;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  // The object model it lives in, and what is composed around it (services()).
  SceneGraph& scene() const;
  // The engine composing its scene, for the game's components (engine.h).
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isOn() const { return on_; }  // enabled and active in the hierarchy, not destroyed

  const TypeInfo* type() const { return type_; }
  const std::string& typeName() const;

  // Timed routines, owned by this component.
  void startRoutine(Routine r, std::string name = {});
  void startRoutine(const std::string& name);  // a routine registered under this name
  void stopRoutine(const std::string& name);
  void stopAllRoutines();

  // Lifecycle and events.
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  virtual void onStarted() {}
  // A type that does not override these is dropped from its scene's
  // per-frame walks at the first call: an idle component costs no frame time.
  virtual void onFrame();
  virtual void onFixedStep();
  virtual void onDestroyed() {}
  // Trigger contacts with another object's collider.
  virtual void onContactBegin(SceneObject& /*other*/) {}
  virtual void onContactStay(SceneObject& /*other*/) {}
  virtual void onContactEnd(SceneObject& /*other*/) {}
  // Pointer on this object's collider.
  virtual void onPress() {}
  virtual void onDrag() {}
  virtual void onRelease() {}

  // Where its routines' frames come from: its engine's (none before it is attached).
  RoutineFramePool* routineFrames() const;
  // Order of attachment within its engine, from 1: drawing and pointer ties go
  // to the component made first.
  std::uint64_t creationSerial() const { return serial_; }

  // A token that expires with the component (see Weak).
  std::weak_ptr<void> lifeToken() const { return life_; }

 private:
  friend class SceneObject;
  friend class SceneGraph;
  friend class Registry;
  friend bool required(const void* ref, Component& owner, const char* field);
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool on_ = false;
  bool created_ = false;
  bool started_ = false;
  bool queuedStart_ = false;
  bool noFrameHook_ = false;      // onFrame is the base's: the frame walk drops it
  bool noFixedStepHook_ = false;  // the same for onFixedStep
  // Places in the scene's lists: every component, those with onFrame, with onFixedStep.
  std::size_t liveIndex_ = 0;
  std::size_t frameIndex_ = 0;
  std::size_t fixedIndex_ = 0;
  std::uint64_t serial_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::vector<std::string> missingTold_;  // fields already logged as missing (required_ref.h)
};

// A reference to a component that reads as null once the component is gone.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* c) { *this = c; }  // NOLINT(google-explicit-constructor): reads like a pointer
  Weak& operator=(T* c) {
    ptr_ = c;
    token_ = c ? c->lifeToken() : std::weak_ptr<void>{};
    return *this;
  }
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace kc
