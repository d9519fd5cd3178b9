/*
 * Plays a scene holding one scaled object through simulated time and compares its scale, and in
 * one case its position, at chosen instants. The component drives the scale through the engine's
 * tweens, so disabling and enabling it is observed as those tweens standing still and moving on.
 */
#include "ambient/scale_helper2.h"

#include <gtest/gtest.h>

#include "ambient_scene.h"
#include "harness.h"
#include "platform/tween/tween_system.h"

namespace kc::test {
namespace {

const char* kPulse = R"({"name": "Pulse", "components": [{"type": "ScaleHelper2",
  "FinalScale": [1.5, 1.5, 1], "easeType": "linear", "loopType": "pingPong", "time": 1}]})";

TEST(ScaleHelper2, PulsesWhileEnabledFreezesWhenDisabledAndGoesOnWhenEnabledAgain) {
  Harness h;
  h.openText(ambientScene(kPulse));
  SceneObject& o = *h.obj("Pulse");
  auto* pulse = o.get<ScaleHelper2>();
  h.seconds(0.5);
  // The linear pass from 1 to 1.5 is half done here, so x is near 1.25.
  float grown = o.localScale().x;
  EXPECT_GT(grown, 1.1f);
  EXPECT_LT(grown, 1.4f);

  pulse->setEnabled(false);
  h.seconds(0.7);
  EXPECT_FLOAT_EQ(o.localScale().x, grown) << "frozen at the scale of that instant";

  pulse->setEnabled(true);  // the running pass resumes; the repeated request is dropped
  h.seconds(0.25);
  EXPECT_GT(o.localScale().x, grown);
  EXPECT_LT(o.localScale().x, 1.5f);
  // The pass stood at about 0.75 s before this step, so it now stands at 1.25 s and x is near
  // 1.375 again, falling.
  h.seconds(0.5);  // past the end of the pass: on its way back
  EXPECT_LT(o.localScale().x, 1.45f);
  EXPECT_GT(h->tweens().countOn(o), 0);
}

TEST(ScaleHelper2, DisablingPausesEveryTweenOfItsObjectNotOnlyItsOwn) {
  Harness h;
  h.openText(ambientScene(kPulse));
  SceneObject& o = *h.obj("Pulse");
  // This tween belongs to the test, not to the component, and covers 2 units a second, so x is
  // about 1 when the pause comes.
  h->tweens().request(TweenRequest::moveTo(o, {4, 0, 0}, 2.0f).ease(EaseType::linear));
  h.seconds(0.5);
  o.get<ScaleHelper2>()->setEnabled(false);
  float x = o.position().x;
  EXPECT_GT(x, 0.5f);
  h.seconds(1.0);
  EXPECT_FLOAT_EQ(o.position().x, x);
  o.get<ScaleHelper2>()->setEnabled(true);
  h.seconds(0.5);
  EXPECT_GT(o.position().x, x);
}

TEST(ScaleHelper2, LeftAtItsDefaultsShrinksItsObjectToNothingOnceInOneSecond) {
  Harness h;
  h.openText(ambientScene(R"({"name": "Pulse", "components": [{"type": "ScaleHelper2"}]})"));
  SceneObject& o = *h.obj("Pulse");
  h.seconds(0.5);
  EXPECT_NEAR(o.localScale().x, 0.5f, 0.05f) << "linear";
  h.seconds(0.6);
  EXPECT_TRUE(nearlyEqual(o.localScale(), {0, 0, 0}));
  EXPECT_EQ(h->tweens().countOn(o), 0);
}

}  // namespace
}  // namespace kc::test
