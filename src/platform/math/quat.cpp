/*
 * Converts between Euler degrees and quaternions, and turns vectors by them. The product order in
 * fromEuler and the formulas in toEuler depend on each other, so they must change together.
 */
#include "platform/math/quat.h"

#include <algorithm>
#include <cmath>

#include "platform/math/angles.h"

namespace kc {
namespace {
constexpr float kRadToDeg = 57.29578f;

float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A hair below a full turn counts as none: -0.00001 gives 0, not 359.99999.
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}
}  // namespace

Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::fromEuler(Vec3 d) {
  auto axis = [](float deg, Vec3 ax) {
    float h = deg * kDegToRad * 0.5f;
    float s = std::sin(h);
    return Quat{ax.x * s, ax.y * s, ax.z * s, std::cos(h)};
  };
  // Applied z, then x, then y: q = qy * qx * qz.
  return axis(d.y, {0, 1, 0}) * axis(d.x, {1, 0, 0}) * axis(d.z, {0, 0, 1});
}

Vec3 Quat::toEuler() const {
  // Inverse of fromEuler's y * x * z composition.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push this just past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // With x near 90 degrees either way, y and z turn about the same axis, so y takes the whole
  // turn: (90, 30, 10) reads back as (90, 20, 0).
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

Vec3 Quat::rotate(Vec3 v) const {
  Vec3 q{x, y, z};
  // This short form of q * v * inverse(q) holds only for unit length.
  Vec3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

float angleBetween(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign is dropped.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  d = std::min(d, 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace kc
