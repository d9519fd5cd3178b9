#pragma once
// What the physics world keeps for one switched-on collider.

#include "platform/physics/collider_placement.h"
#include "platform/physics/colliders.h"
#include "platform/scene/component.h"

class b2Body;
class b2Fixture;

namespace kc {

struct ColliderBody {
  Collider* collider = nullptr;
  Weak<Collider> alive;  // guards against a collider freed without its hooks
  b2Body* body = nullptr;
  b2Fixture* fixture = nullptr;  // null while the outline is empty
  // Identity of this switch-on: a collider switched off and on again starts
  // fresh contacts, even if the record's memory is reused.
  unsigned long long key = 0;
  ColliderPlacement placed;  // what Box2D was last given
};

}  // namespace kc
