/*
 * Maps an elapsed fraction to a position on a curve, and translates curve and loop types to and
 * from their text names. easeUnit holds the formulas in one switch, leaning on the helpers above
 * it for the bounce, elastic, sine and shake shapes, and ease stretches its result between a start
 * and an end. The name lookups index two tables by enum value, so table order and enum order must
 * agree. No state is kept, so calls may come in any order.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/math/angles.h"

namespace kc {
namespace {

// With this value easeInBack dips to about -0.1 near p = 0.42 before rising, and easeOutBack
// mirrors that by passing 1.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness, 7.5625 being 2.75 squared. Each later arc subtracts the p of
// its lowest point and adds the height there, so neighbours meet at 1: at p = 2 / 2.75 the second
// gives 0.25 + 0.75.
float outBounce(float p) {
  if (p < 1.0f / 2.75f) return 7.5625f * p * p;
  if (p < 2.0f / 2.75f) {
    p -= 1.5f / 2.75f;
    return 7.5625f * p * p + 0.75f;
  }
  if (p < 2.5f / 2.75f) {
    p -= 2.25f / 2.75f;
    return 7.5625f * p * p + 0.9375f;
  }
  p -= 2.625f / 2.75f;
  return 7.5625f * p * p + 0.984375f;
}
float inBounce(float p) { return 1.0f - outBounce(1.0f - p); }

// sin(y * pi / 2) for y in [-1, 1], by its series to the 11th power: within
// 2e-7 of the library's sine, at a fraction of its cost (the sine curves are
// the game's most used, and every running tween asks for one each frame).
float sinQuarterTurns(float y) {
  if (y >= 1.0f) return 1.0f;  // the ends exactly
  if (y <= -1.0f) return -1.0f;
  const float z = y * (kPi / 2.0f);
  const float z2 = z * z;
  return z * (1.0f +
              z2 * (-1.0f / 6 +
                    z2 * (1.0f / 120 +
                          z2 * (-1.0f / 5040 + z2 * (1.0f / 362880 + z2 * (-1.0f / 39916800))))));
}
// Guards sinQuarterTurns, which goes flat past its ends where the library's sine would carry on;
// NaN also fails the test.
bool inUnit(float p) { return p >= 0.0f && p <= 1.0f; }

// Elastic curves take the amplitude equal to the change, so the phase shift is a quarter period.
float inElastic(float p, float period) {
  // Without this the curve would start near -0.0005, as 2^-10 times a sine of 0.5 is left over.
  if (p == 0.0f) return 0.0f;
  if (p == 1.0f) return 1.0f;
  float s = period / 4.0f;
  p -= 1.0f;
  return -(std::exp2(10.0f * p) * std::sin((p - s) * (2.0f * kPi) / period));
}
float outElastic(float p, float period) {
  if (p == 0.0f) return 0.0f;
  // The formula alone would end near 1.0005.
  if (p == 1.0f) return 1.0f;
  float s = period / 4.0f;
  return std::exp2(-10.0f * p) * std::sin((p - s) * (2.0f * kPi) / period) + 1.0f;
}

// A shake that dies away: 0 at both ends.
float punchShake(float p) {
  // The cut at 1 drops a leftover of about 0.0008. The decay starts at once, so the first swing
  // peaks near 0.63, not 1.
  if (p <= 0.0f || p >= 1.0f) return 0.0f;
  return std::exp2(-10.0f * p) * std::sin(2.0f * kPi * p / kElasticPeriod);
}

// Keep one name per enum value, in enum order. A missing name would still compile but leave a null
// pointer for strcmp to read.
constexpr const char* kEaseNames[kEaseTypeCount] = {
    "easeInQuad",      "easeOutQuad",      "easeInOutQuad", "easeInCubic",    "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",      "easeOutQuart",  "easeInOutQuart", "easeInQuint",
    "easeOutQuint",    "easeInOutQuint",   "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",      "easeOutExpo",      "easeInOutExpo", "easeInCirc",     "easeOutCirc",
    "easeInOutCirc",   "linear",           "spring",        "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",       "easeOutBack",   "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic", "punch"};

constexpr const char* kLoopNames[kLoopTypeCount] = {"none", "loop", "pingPong"};

}  // namespace

float easeUnit(EaseType type, float p) {
  switch (type) {
    case EaseType::easeInQuad:
      return p * p;
    case EaseType::easeOutQuad:
      return -p * (p - 2.0f);
    // Doubling p lets each half run its own curve at half height. For p = 0.75, p becomes 1.5,
    // then 0.5, and the result is 0.875.
    case EaseType::easeInOutQuad:
      p *= 2.0f;
      if (p < 1.0f) return 0.5f * p * p;
      p -= 1.0f;
      return -0.5f * (p * (p - 2.0f) - 1.0f);
    case EaseType::easeInCubic:
      return p * p * p;
    case EaseType::easeOutCubic:
      p -= 1.0f;
      return p * p * p + 1.0f;
    case EaseType::easeInOutCubic:
      p *= 2.0f;
      if (p < 1.0f) return 0.5f * p * p * p;
      p -= 2.0f;
      return 0.5f * (p * p * p + 2.0f);
    case EaseType::easeInQuart:
      return p * p * p * p;
    case EaseType::easeOutQuart:
      p -= 1.0f;
      // An even power loses the sign of p - 1, so the result is negated here, unlike in the cubic
      // and quint curves.
      return -(p * p * p * p - 1.0f);
    case EaseType::easeInOutQuart:
      p *= 2.0f;
      if (p < 1.0f) return 0.5f * p * p * p * p;
      p -= 2.0f;
      return -0.5f * (p * p * p * p - 2.0f);
    case EaseType::easeInQuint:
      return p * p * p * p * p;
    case EaseType::easeOutQuint:
      p -= 1.0f;
      return p * p * p * p * p + 1.0f;
    case EaseType::easeInOutQuint:
      p *= 2.0f;
      if (p < 1.0f) return 0.5f * p * p * p * p * p;
      p -= 2.0f;
      return 0.5f * (p * p * p * p * p + 2.0f);
    case EaseType::easeInSine:
      // Uses 1 - cos(x) = 1 - sin(pi / 2 - x), hence the argument 1 - p.
      return inUnit(p) ? 1.0f - sinQuarterTurns(1.0f - p) : 1.0f - std::cos(p * (kPi / 2.0f));
    case EaseType::easeOutSine:
      return inUnit(p) ? sinQuarterTurns(p) : std::sin(p * (kPi / 2.0f));
    case EaseType::easeInOutSine:
      return inUnit(p) ? 0.5f + 0.5f * sinQuarterTurns(2.0f * p - 1.0f)
                       : -0.5f * (std::cos(kPi * p) - 1.0f);
    // The exact ends keep the curves from stopping 1/1024 short.
    case EaseType::easeInExpo:
      return p == 0.0f ? 0.0f : std::exp2(10.0f * (p - 1.0f));
    case EaseType::easeOutExpo:
      return p == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * p);
    case EaseType::easeInOutExpo:
      if (p == 0.0f) return 0.0f;
      if (p == 1.0f) return 1.0f;
      p *= 2.0f;
      if (p < 1.0f) return 0.5f * std::exp2(10.0f * (p - 1.0f));
      return 0.5f * (2.0f - std::exp2(-10.0f * (p - 1.0f)));
    case EaseType::easeInCirc:
      // Past p = 1 the root's argument is negative and the result is NaN.
      return -(std::sqrt(1.0f - p * p) - 1.0f);
    case EaseType::easeOutCirc:
      p -= 1.0f;
      return std::sqrt(1.0f - p * p);
    case EaseType::easeInOutCirc:
      p *= 2.0f;
      if (p < 1.0f) return -0.5f * (std::sqrt(1.0f - p * p) - 1.0f);
      p -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - p * p) + 1.0f);
    case EaseType::linear:
      return std::clamp(p, 0.0f, 1.0f);
    case EaseType::spring: {
      // Clamped first because pow of a negative base with exponent 2.2 is NaN. At v = 1 the wobble
      // and the extra factor both vanish, giving exactly 1.
      float v = std::clamp(p, 0.0f, 1.0f);
      return (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
             (1.0f + 1.2f * (1.0f - v));
    }
    case EaseType::easeInBounce:
      return inBounce(p);
    case EaseType::easeOutBounce:
      return outBounce(p);
    case EaseType::easeInOutBounce:
      if (p < 0.5f) return inBounce(p * 2.0f) * 0.5f;
      return outBounce(p * 2.0f - 1.0f) * 0.5f + 0.5f;
    case EaseType::easeInBack: {
      const float s = kBackOvershoot;
      return p * p * ((s + 1.0f) * p - s);
    }
    case EaseType::easeOutBack: {
      const float s = kBackOvershoot;
      p -= 1.0f;
      return p * p * ((s + 1.0f) * p + s) + 1.0f;
    }
    case EaseType::easeInOutBack: {
      // Each half is drawn at half height, which would halve the dip; the larger s brings it back
      // to about -0.1.
      const float s = kBackOvershoot * 1.525f;
      p *= 2.0f;
      if (p < 1.0f) return 0.5f * (p * p * ((s + 1.0f) * p - s));
      p -= 2.0f;
      return 0.5f * (p * p * ((s + 1.0f) * p + s) + 2.0f);
    }
    case EaseType::easeInElastic:
      return inElastic(p, kElasticPeriod);
    case EaseType::easeOutElastic:
      return outElastic(p, kElasticPeriod);
    case EaseType::easeInOutElastic: {
      if (p == 0.0f) return 0.0f;
      if (p == 1.0f) return 1.0f;
      const float period = kElasticPeriod * 1.5f;
      const float s = period / 4.0f;
      // Now p runs from -1 to 1, and both branches give 0.5 at the middle, where the sine is -1.
      p = p * 2.0f - 1.0f;
      float wave = std::sin((p - s) * (2.0f * kPi) / period);
      if (p < 0.0f) return -0.5f * std::exp2(10.0f * p) * wave;
      return 0.5f * std::exp2(-10.0f * p) * wave + 1.0f;
    }
    case EaseType::punch:
      return punchShake(p);
  }
  // Reached only by a value outside the enum, which then moves linearly.
  return std::clamp(p, 0.0f, 1.0f);
}

float ease(EaseType type, float start, float end, float p) {
  // The result can pass end, as with the back and elastic curves. Keep this exact expression:
  // callers of easeUnit rely on matching it bit for bit.
  return start + (end - start) * easeUnit(type, p);
}

const char* easeName(EaseType type) {
  // A number cast to the enum may be out of range; it yields an empty string, never null.
  int i = static_cast<int>(type);
  return i >= 0 && i < kEaseTypeCount ? kEaseNames[i] : "";
}

// Matches the whole name, case included, and leaves out untouched when it returns false.
bool easeFromName(const char* name, EaseType& out) {
  if (!name) return false;
  for (int i = 0; i < kEaseTypeCount; ++i) {
    if (std::strcmp(name, kEaseNames[i]) == 0) {
      out = static_cast<EaseType>(i);
      return true;
    }
  }
  return false;
}

const char* loopName(LoopType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < kLoopTypeCount ? kLoopNames[i] : "";
}

// As with easeFromName, the table index becomes the enum value, and a null or unknown name leaves
// out as it was.
bool loopFromName(const char* name, LoopType& out) {
  if (!name) return false;
  for (int i = 0; i < kLoopTypeCount; ++i) {
    if (std::strcmp(name, kLoopNames[i]) == 0) {
      out = static_cast<LoopType>(i);
      return true;
    }
  }
  return false;
}

}  // namespace kc
