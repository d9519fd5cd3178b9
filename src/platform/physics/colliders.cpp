#include "platform/physics/colliders.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/scene_graph.h"

namespace kc {

// The body exists exactly while the collider is switched on, so switching off
// (own flag, inactive object, destruction) ends its contacts at once.
void Collider::onEnabled() { scene().service<PhysicsWorld>().attach(*this); }
void Collider::onDisabled() { scene().service<PhysicsWorld>().detach(*this); }
void Collider::onDestroyed() { scene().service<PhysicsWorld>().detach(*this); }

ColliderShape BoxCollider::shape() const { return {ColliderShape::Kind::Box, offset, size, 0}; }

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.field("size", &BoxCollider::size)
      .field("offset", static_cast<Vec2 BoxCollider::*>(&Collider::offset));
}

ColliderShape CircleCollider::shape() const {
  return {ColliderShape::Kind::Circle, offset, {}, radius};
}

void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
  t.field("radius", &CircleCollider::radius)
      .field("offset", static_cast<Vec2 CircleCollider::*>(&Collider::offset));
}

}  // namespace kc
