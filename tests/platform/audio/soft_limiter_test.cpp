#include "platform/audio/soft_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kc::test {
namespace {

// Samples as the mixer leaves them: every voice at the limiter's headroom.
std::int16_t mixed(float fractionOfFullScale) {
  return static_cast<std::int16_t>(
      std::lround(fractionOfFullScale * SoftLimiter::kHeadroom * 32767.0f));
}

TEST(SoftLimiter, OrdinaryLevelsComeOutAsLoudAsBeforeAndPileUpsStayUnderFullScale) {
  struct Case {
    float in;         // the sum of the voices, 1.0 where the mixer would clip
    float outAtMost;  // of full scale
    float outAtLeast;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},          {0.25f, 0.2502f, 0.2498f},
      {-0.5f, -0.4998f, -0.5002f}, {0.6f, 0.6002f, 0.5998f},  // the knee: still untouched
      {0.9f, 0.88f, 0.8f},                                    // rounded off, a little
      {1.3f, 0.94f, 0.9f},                                    // two phrases at their peaks
      {2.0f, 0.94f, 0.92f},                                   // as much as the 16-bit mix can hold
      {-2.0f, -0.92f, -0.94f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::vector<std::int16_t> block{mixed(c.in), mixed(c.in)};
    SoftLimiter::process(block.data(), block.size());
    for (std::int16_t s : block) {
      float out = static_cast<float>(s) / 32768.0f;
      EXPECT_LE(out, c.outAtMost);
      EXPECT_GE(out, c.outAtLeast);
    }
  }
}

TEST(SoftLimiter, LouderInNeverComesOutQuieter) {
  float last = -40000;
  for (int i = -32768; i <= 32767; i += 7) {
    std::int16_t s = static_cast<std::int16_t>(i);
    SoftLimiter::process(&s, 1);
    float out = static_cast<float>(s);
    ASSERT_GE(out, last) << i;
    last = out;
  }
}

}  // namespace
}  // namespace kc::test
