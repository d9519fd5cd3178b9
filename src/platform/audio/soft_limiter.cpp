#include "platform/audio/soft_limiter.h"

#include <cmath>

namespace kc {

float SoftLimiter::shape(float x) {
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  // tanh leaves the knee with slope 1 and levels off towards the ceiling.
  constexpr float room = kCeiling - kKnee;
  float y = kKnee + room * std::tanh((a - kKnee) / room);
  return x < 0 ? -y : y;
}

void SoftLimiter::process(std::int16_t* samples, std::size_t count) {
  constexpr float full = 32768.0f;
  for (std::size_t i = 0; i < count; ++i) {
    float x = static_cast<float>(samples[i]) / (full * kHeadroom);
    samples[i] = static_cast<std::int16_t>(std::lround(shape(x) * full));
  }
}

}  // namespace kc
