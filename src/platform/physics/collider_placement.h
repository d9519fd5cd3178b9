#pragma once
// Where a collider is in the world: its object's world position and rotation
// about z, and its outline scaled by the object's world scale.

#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/physics/colliders.h"

namespace kc {

// The outline in the body's frame (the body sits at the object's position,
// turned with it).
struct PlacedShape {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  Vec2 center{};
  Vec2 halfSize{};   // boxes
  float radius = 0;  // circles
  // Zero width, height or radius: the collider covers nothing.
  bool empty() const;
  friend bool operator==(const PlacedShape&, const PlacedShape&) = default;
};

struct ColliderPlacement {
  Vec2 position{};
  Quat rotation{};  // the object's world rotation; only its turn about z counts
  PlacedShape shape;
};

// The turn about z of the engine's Euler angles, in radians.
float turnAboutZ(Quat q);

// Box: size and offset scaled per axis. Circle: offset scaled per axis, radius
// by the larger of |scale x| and |scale y|.
PlacedShape scaleShape(const ColliderShape& s, Vec2 worldScale);

ColliderPlacement placementOf(const Collider& c);

}  // namespace kc
