#pragma once
// STUB: colliders and trigger contacts (owned by the physics work).

#include "platform/math/vec.h"

namespace kc {
class Engine;
class SceneObject;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
  // Colliders follow their objects, the world steps, contacts are delivered.
  void fixedStep(float dt) { (void)dt; }
  // The topmost switched-on collider under a world point, or nullptr.
  SceneObject* hitTest(Vec3 world) const { (void)world; return nullptr; }
  void forget(const SceneObject& o) { (void)o; }

 private:
  Engine& engine_;
};
}  // namespace kc
