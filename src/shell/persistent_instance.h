#pragma once
// One instance of a service for the whole run (the exit panel, the
// advertising service). The first copy created moves to the top level and
// survives scene loads; a copy that a later scene brings along removes itself
// and takes no part in anything.
//
// A copy cannot destroy its object from inside its own creation: scenes are
// switched on outside a frame, where the engine frees a destroyed object at
// once, while it is still walking that very object. So the copy switches its
// children off at creation (they come after their parent, so they have not been
// switched on yet and never play or draw), does nothing from then on, and
// destroys its object at its start, which runs inside a frame.

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kc {

template <class T>
class PersistentInstance {
 public:
  // The instance that lives on; null before the first one is created (and once
  // the engine that held it is gone).
  static T* Instance() { return instance_.get(); }
  static void setInstance(T* c) { instance_ = c; }

 protected:
  // Call from onCreated. True for the instance that stays.
  bool claimInstance(T& self) {
    T* live = instance_.get();
    if (live && live != &self) {
      retired_ = true;
      for (SceneObject* child : self.object().children()) child->setActive(false);
      return false;
    }
    self.object().keepAcrossScenes();  // also moves it to the top level
    instance_ = &self;
    return true;
  }
  bool retired() const { return retired_; }
  // Call from onStarted (and onFrame) of a retired copy.
  static void removeCopy(T& self) {
    if (!self.object().destroyed()) self.object().destroy();
  }

 private:
  static inline Weak<T> instance_;
  bool retired_ = false;
};

}  // namespace kc
