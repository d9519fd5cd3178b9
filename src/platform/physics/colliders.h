#pragma once
// Trigger colliders. They follow their object's world placement every fixed
// step; overlaps are reported to every component of both objects as contact
// begin / stay (every fixed step while overlapping) / end. The exact rules are
// written down in physics_world.h.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

// A collider's outline in its object's own space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Circle } kind = Kind::Box;
  Vec2 offset{};
  Vec2 size{};       // boxes
  float radius = 0;  // circles
};

class Collider : public Component {
 public:
  Vec2 offset{};
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;
  virtual ColliderShape shape() const = 0;

  // Creation order in its engine; the later one wins a hit-test tie.
  unsigned long long serial() const { return creationSerial(); }

  // Physics bookkeeping (opaque handle owned by PhysicsWorld).
  void* body = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  ColliderShape shape() const override;
  static void describe(TypeBuilder<BoxCollider>& t);
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override;
  static void describe(TypeBuilder<CircleCollider>& t);
};

}  // namespace kc
