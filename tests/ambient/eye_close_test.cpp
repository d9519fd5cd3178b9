/*
 * Checks the timing of the EyeClose component by advancing the harness clock and looking at
 * whether the closed-eye object is active. One test follows several blinks, the other interrupts
 * one.
 */
#include <gtest/gtest.h>

#include "ambient_scene.h"
#include "harness.h"

namespace kc::test {
namespace {

const char* kEye = R"({"name": "Eye", "components": [{"type": "EyeClose", "closeEye": "Closed"}]},
  {"name": "Closed", "active": false})";

TEST(EyeClose, StaysOpenTwoSecondsAndClosedForFourTenthsOverAndOver) {
  Harness h;
  h.openText(ambientScene(kEye));
  SceneObject& closed = *h.obj("Closed");
  // Looked at in the middle of each phase: open 0-2, closed 2-2.4, open 2.4-4.4, closed 4.4-4.8.
  const struct {
    double at;
    bool closed;
  } phases[] = {{1.0, false},  {1.95, false}, {2.2, true},   {2.35, true}, {2.45, false},
                {4.35, false}, {4.6, true},   {4.85, false}, {6.95, true}};
  // The times are absolute, so each step advances by what is left and frame rounding does not add
  // up.
  for (const auto& p : phases) {
    h.seconds(p.at - h->time());
    EXPECT_EQ(closed.activeSelf(), p.closed) << "at " << p.at << " s";
  }
}

TEST(EyeClose, AnEyeSwitchedOffMidBlinkKeepsItClosedUntilStepFourOfTheNewCycle) {
  Harness h;
  h.openText(ambientScene(kEye));
  SceneObject& eye = *h.obj("Eye");
  SceneObject& closed = *h.obj("Closed");
  h.seconds(2.2);
  ASSERT_TRUE(closed.activeSelf());
  // The closed eye is a separate object, not a child, so its own active flag shows what the
  // component left behind.
  eye.setActive(false);
  h.seconds(1.0);
  EXPECT_TRUE(closed.activeSelf());
  eye.setActive(true);
  // A resumed old cycle would have opened the eye by now; a new one opens it at 2.4 s.
  h.seconds(2.3);
  EXPECT_TRUE(closed.activeSelf());
  h.seconds(0.2);  // 2.4 s after coming back
  EXPECT_FALSE(closed.activeSelf());
}

}  // namespace
}  // namespace kc::test
