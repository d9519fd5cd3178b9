#pragma once
// Trigger colliders. They follow their object's world placement every fixed
// step; overlaps are reported to every component of both objects as contact
// begin / stay (every fixed step while overlapping) / end.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class Collider : public Component {
 public:
  Vec2 offset{};
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;
  // Physics bookkeeping (opaque handle owned by PhysicsWorld).
  void* body = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  static void describe(TypeBuilder<BoxCollider>& t);
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  static void describe(TypeBuilder<CircleCollider>& t);
};

}  // namespace kc
