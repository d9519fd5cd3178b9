#pragma once
// Ease curves, numbered as stored in content.

namespace kc {

enum class EaseType {
  easeInQuad = 0,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  punch
};
constexpr int kEaseTypeCount = 33;

enum class LoopType { none = 0, loop = 1, pingPong = 2 };
constexpr int kLoopTypeCount = 3;

// The curve's value between start and end at elapsed fraction p. `punch` is a
// shake around start of amplitude (end - start) that dies away: start at both ends.
float ease(EaseType type, float start, float end, float p);
// The same curve from 0 to 1: ease(t, s, e, p) == s + (e - s) * easeUnit(t, p), bit for bit,
// so a tween can evaluate the curve once per frame for all three axes.
float easeUnit(EaseType type, float p);
const char* easeName(EaseType type);
bool easeFromName(const char* name, EaseType& out);

const char* loopName(LoopType type);
bool loopFromName(const char* name, LoopType& out);

}  // namespace kc
