#pragma once
// The tween facility. (Interface fixed; the implementation is being written.)

#include "platform/tween/tween_request.h"

namespace kc {
class Engine;
class SceneObject;

class TweenSystem {
 public:
  explicit TweenSystem(Engine& engine) : engine_(engine) {}
  // Validates and queues the request; it begins on a later frame after its delay.
  // A move-from places the object at its start point at once.
  void request(const TweenRequest& r) { (void)r; }
  void stop(SceneObject& o) { (void)o; }    // every tween of o, no handlers
  void pause(SceneObject& o) { (void)o; }   // every tween of o freezes
  void resume(SceneObject& o) { (void)o; }  // paused tweens of o go on
  int countOn(const SceneObject& o) const { (void)o; return 0; }
  std::size_t running() const { return 0; }

  void update(float gameDelta) { (void)gameDelta; }
  void forget(const SceneObject& o) { (void)o; }  // the object is being destroyed

 private:
  Engine& engine_;
};
}  // namespace kc
