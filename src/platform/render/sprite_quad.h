#pragma once
// Where a rectangle attached to a scene object lands in the world: the object's
// placement as an affine map (origin and the images of its local x and y axes).

#include "platform/math/vec.h"

namespace kc {

class SceneObject;

struct WorldFrame {
  Vec2 origin;  // the object's world position (x, y)
  Vec2 axisX;   // world image of the local vector (1, 0, 0)
  Vec2 axisY;   // world image of the local vector (0, 1, 0)
  float z = 0;  // world depth of the object
  static WorldFrame of(const SceneObject& o);
  Vec2 map(float lx, float ly) const {
    return {origin.x + axisX.x * lx + axisY.x * ly, origin.y + axisX.y * lx + axisY.y * ly};
  }
  float lengthX() const { return std::sqrt(axisX.x * axisX.x + axisX.y * axisX.y); }
  float lengthY() const { return std::sqrt(axisY.x * axisY.x + axisY.y * axisY.y); }
};

// Corners bottom-left, bottom-right, top-right, top-left of a `size` rectangle
// whose `pivot` (0..1 on each side) sits on the object's origin.
void rectCorners(const WorldFrame& f, Vec2 size, Vec2 pivot, Vec2 out[4]);

}  // namespace kc
