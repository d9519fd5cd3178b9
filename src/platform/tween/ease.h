#pragma once
// Ease curves, numbered as stored in content.

namespace kc {

enum class EaseType {
  easeInQuad = 0, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc, linear, spring, easeInBounce, easeOutBounce,
  easeInOutBounce, easeInBack, easeOutBack, easeInOutBack, easeInElastic, easeOutElastic,
  easeInOutElastic, punch
};
constexpr int kEaseTypeCount = 33;

enum class LoopType { none = 0, loop = 1, pingPong = 2 };

// The curve's value between start and end at elapsed fraction p.
float ease(EaseType type, float start, float end, float p);
const char* easeName(EaseType type);
bool easeFromName(const char* name, EaseType& out);

}  // namespace kc
