#include "platform/physics/collider_placement.h"

#include <algorithm>
#include <cmath>

#include "platform/math/angles.h"
#include "platform/scene/scene_object.h"

namespace kc {

namespace {
// Below this Box2D's polygon code degenerates; such a collider touches nothing.
constexpr float kSmallest = 1e-6f;
}  // namespace

float turnAboutZ(Quat q) {
  // Objects in a 2D scene are mostly turned about z alone; that case needs
  // one atan2 instead of three Euler angles.
  if (q.x == 0.0f && q.y == 0.0f) return std::atan2(2.0f * q.w * q.z, 1.0f - 2.0f * q.z * q.z);
  return q.toEuler().z * kDegToRad;
}

bool PlacedShape::empty() const {
  if (kind == ColliderShape::Kind::Circle) return radius < kSmallest;
  return halfSize.x < kSmallest || halfSize.y < kSmallest;
}

PlacedShape scaleShape(const ColliderShape& s, Vec2 worldScale) {
  PlacedShape p;
  p.kind = s.kind;
  p.center = {s.offset.x * worldScale.x, s.offset.y * worldScale.y};
  if (s.kind == ColliderShape::Kind::Box) {
    p.halfSize = {std::fabs(s.size.x * worldScale.x) * 0.5f,
                  std::fabs(s.size.y * worldScale.y) * 0.5f};
  } else {
    p.radius = std::fabs(s.radius) * std::max(std::fabs(worldScale.x), std::fabs(worldScale.y));
  }
  return p;
}

ColliderPlacement placementOf(const Collider& c) {
  const SceneObject& o = c.object();
  Vec3 pos = o.position();
  Vec3 scale = o.worldScale();
  ColliderPlacement out;
  out.position = {pos.x, pos.y};
  out.rotation = o.rotation();
  out.shape = scaleShape(c.shape(), {scale.x, scale.y});
  return out;
}

}  // namespace kc
