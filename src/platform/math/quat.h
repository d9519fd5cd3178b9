#pragma once
// Rotations are stored as unit quaternions and read or written as Euler angles in
// degrees. Euler order: z first, then x, then y (what a 2D game mostly needs: z alone).

#include "platform/math/vec.h"

namespace kc {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat fromEuler(Vec3 degrees);
  static Quat aboutZ(float degrees) { return fromEuler({0, 0, degrees}); }
  Vec3 toEuler() const;  // each angle in [0, 360)

  friend Quat operator*(Quat a, Quat b);
  Vec3 rotate(Vec3 v) const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  friend bool operator==(Quat a, Quat b) = default;
};

// Angle between two rotations in degrees (0 when equal).
float angleBetween(Quat a, Quat b);

}  // namespace kc
