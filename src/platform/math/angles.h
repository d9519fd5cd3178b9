#pragma once
// Angles: the scenes give them in degrees, the maths takes radians.

namespace kc {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;

}  // namespace kc
