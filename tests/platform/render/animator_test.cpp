/*
 * Opens small scenes holding one animated object and runs frames to watch its scale and rotation.
 * The motion has to swing around the placement the object had at rest, stay within the animator's
 * own limits, and leave that placement intact when the state changes or the component is switched
 * off. Extremes are gathered over many frames, so the tests do not depend on the exact curve.
 */
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render_fixture.h"

namespace kc::test {
namespace {

// Maps angles above 180 to negative ones, so 350 reads as -10 and a swing through zero does not
// upset the minimum and maximum.
float signedZ(const SceneObject& o) {
  float z = o.localEuler().z;
  return z > 180 ? z - 360 : z;
}

TEST(Animator, StatesMoveTheObjectAroundItsRestingPlacement) {
  Harness h;
  h.openText(renderScene(R"({"name": "Heart", "scale": [2, 2, 1], "rotation": [0, 0, 30],
      "components": [{"type": "Animator", "state": "idle"}]})"));
  SceneObject& o = *h.engine().findAny("Heart");
  auto& anim = *o.get<Animator>();
  h.frames(30);
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 1}));

  anim.play("bounce");
  EXPECT_EQ(anim.state, "bounce");
  EXPECT_EQ(anim.time, 0);
  // Both start at the resting scale, so each moves only if the motion really goes to that side of
  // it.
  float lo = 2, hi = 2;
  for (int i = 0; i < 60; ++i) {
    h.frames(1);
    lo = std::min(lo, o.localScale().x);
    hi = std::max(hi, o.localScale().x);
    EXPECT_FLOAT_EQ(o.localScale().x, o.localScale().y);
  }
  EXPECT_GT(anim.time, 0.9f);
  // The scale must pass 1.96 and 2.04, which proves a visible bounce both ways; the next two
  // checks cap it at the declared amount, with a little room for rounding.
  EXPECT_LT(lo, 2 * 0.98f);
  EXPECT_GT(hi, 2 * 1.02f);
  EXPECT_GE(lo, 2 * (1 - Animator::kBounceAmount) - 1e-4f);
  EXPECT_LE(hi, 2 * (1 + Animator::kBounceAmount) + 1e-4f);

  anim.play("wiggle");
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 1}));  // back at rest before the new motion
  float zlo = 30, zhi = 30;
  for (int i = 0; i < 60; ++i) {
    h.frames(1);
    zlo = std::min(zlo, signedZ(o));
    zhi = std::max(zhi, signedZ(o));
  }
  EXPECT_LT(zlo, 27);
  EXPECT_GT(zhi, 33);
  EXPECT_GE(zlo, 30 - Animator::kWiggleDegrees - 0.01f);
  EXPECT_LE(zhi, 30 + Animator::kWiggleDegrees + 0.01f);

  anim.play("idle");
  h.frames(1);
  EXPECT_NEAR(signedZ(o), 30, 1e-3);
}

TEST(Animator, SwitchingOffStopsTheMotionAndRestores) {
  Harness h;
  h.openText(
      renderScene(R"({"name": "Heart", "components": [{"type": "Animator", "state": "bounce"}]})"));
  SceneObject& o = *h.engine().findAny("Heart");
  auto& anim = *o.get<Animator>();
  h.frames(10);
  EXPECT_NE(o.localScale().x, 1);
  anim.setEnabled(false);
  // No frame runs between switching off and this check, so the restore must happen in the call
  // itself.
  EXPECT_EQ(o.localScale(), (Vec3{1, 1, 1}));
  float t = anim.time;
  h.frames(10);
  EXPECT_EQ(anim.time, t);
  EXPECT_EQ(o.localScale(), (Vec3{1, 1, 1}));

  // Scale set while off is the new rest.
  o.setLocalScale({3, 3, 1});
  anim.setEnabled(true);
  h.frames(10);
  // The range is centred on 3, so a rest still remembered as 1 would fail; the next line makes
  // sure that the motion has resumed.
  EXPECT_NEAR(o.localScale().x, 3, 3 * Animator::kBounceAmount + 1e-4);
  EXPECT_NE(o.localScale().x, 3);
}

TEST(Animator, PlayIsCallableByNameWithTheStateName) {
  Harness h;
  h.openText(renderScene(R"({"name": "Heart", "components": [{"type": "Animator"}]})"));
  SceneObject& o = *h.engine().findAny("Heart");
  EXPECT_EQ(h.engine().callByName(o, "play", CallArg::of(std::string("wiggle"))), 1);
  EXPECT_EQ(o.get<Animator>()->state, "wiggle");
}

}  // namespace
}  // namespace kc::test
