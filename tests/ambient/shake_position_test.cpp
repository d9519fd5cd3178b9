/*
 * Measures how far a shaking object strays from its resting height in successive stretches of
 * time, and so finds when jolts come and when it is still. Each measurement also moves the clock,
 * so the order of the calls decides which stretch is looked at.
 */
#include "ambient/shake_position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ambient_scene.h"
#include "harness.h"

namespace kc::test {
namespace {

// The largest distance from its resting height the object reaches over `seconds`.
float largestJolt(Harness& h, SceneObject& o, double seconds) {
  // Steps frame by frame so that a brief peak is not missed. The resting height is fixed at 1, so
  // each scene here must place its object at y = 1.
  float most = 0;
  for (double end = h->time() + seconds; h->time() < end;) {
    h.frames(1);
    most = std::max(most, std::fabs(o.position().y - 1.0f));
  }
  return most;
}

TEST(ShakePosition, JoltsAlongItsOwnYAxisAtOnceAndThenEveryTwoSeconds) {
  Harness h;
  h.openText(ambientScene(
      R"({"name": "Shaker", "position": [2, 1, 0], "components": [{"type": "ShakePosition"}]})"));
  SceneObject& o = *h.obj("Shaker");
  EXPECT_GT(largestJolt(h, o, 1.0), 0.1f);
  // The window closes at 1.95 s, just short of the jolt due at 2 s.
  EXPECT_LT(largestJolt(h, o, 0.95), 2e-3f) << "the jolt dies away within 1 s";
  EXPECT_GT(largestJolt(h, o, 1.0), 0.1f) << "the next one, 2 s after the first";
  EXPECT_LT(largestJolt(h, o, 0.95), 2e-3f);
  EXPECT_FLOAT_EQ(o.position().x, 2.0f);
}

TEST(ShakePosition, DisabledDuringItsWaitItPunchesNoMore) {
  Harness h;
  h.openText(ambientScene(
      R"({"name": "Shaker", "position": [0, 1, 0], "components": [{"type": "ShakePosition"}]})"));
  SceneObject& o = *h.obj("Shaker");
  h.seconds(1.5);
  auto* shake = o.get<ShakePosition>();
  shake->setEnabled(false);
  EXPECT_FALSE(shake->running());
  EXPECT_LT(largestJolt(h, o, 5.0), 2e-3f);

  shake->setEnabled(true);  // enabling starts the cycle again at once
  EXPECT_GT(largestJolt(h, o, 0.5), 0.1f);
}

}  // namespace
}  // namespace kc::test
