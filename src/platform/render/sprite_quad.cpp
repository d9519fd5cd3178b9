/*
 * Builds an object's affine frame by transforming three local points, then maps rectangle corners
 * through it. Subtracting the origin leaves the axes free of translation.
 */
#include "platform/render/sprite_quad.h"

#include "platform/scene/scene_object.h"

namespace kc {

WorldFrame WorldFrame::of(const SceneObject& o) {
  Vec3 p = o.toWorldPoint({0, 0, 0});
  Vec3 x = o.toWorldPoint({1, 0, 0}) - p;
  Vec3 y = o.toWorldPoint({0, 1, 0}) - p;
  return {{p.x, p.y}, {x.x, x.y}, {y.x, y.y}, p.z};
}

void rectCorners(const WorldFrame& f, Vec2 size, Vec2 pivot, Vec2 out[4]) {
  // A width of 2 runs from -1 to 1 with pivot 0.5, and from 0 to 2 with pivot 0.
  float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  out[0] = f.map(left, bottom);
  out[1] = f.map(right, bottom);
  out[2] = f.map(right, top);
  out[3] = f.map(left, top);
}

}  // namespace kc
