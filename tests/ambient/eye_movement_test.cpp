/*
 * Checks how a pupil follows a held finger: its speed, the limits of its travel and its return.
 * Positions are compared in local space for the limits and in world space for the movement.
 */
#include "ambient/eye_movement.h"

#include <gtest/gtest.h>

#include "ambient_scene.h"
#include "harness.h"

namespace kc::test {
namespace {

// The parent sits away from the origin, so the pupil rests at (1.2, 1.1) in the world and mixing
// up local and world positions would show.
const char* kFace = R"({"name": "Face", "position": [1, 1, 0], "children": [
  {"name": "Pupil", "position": [0.2, 0.1, 0], "components": [{"type": "EyeMovement"}]}]})";

TEST(EyeMovement, FollowsTheHeldFingerAtOneUnitPerSecondWithinAPointFourteenBox) {
  const struct {
    Vec3 finger;
    Vec3 corner;
  } cases[] = {
      {{8, 4, 0}, {0.27f, 0.17f, 0}},
      {{-8, -4, 0}, {0.13f, 0.03f, 0}},
      {{8, -4, 0}, {0.27f, 0.03f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.finger.x);
    Harness h;
    h.openText(ambientScene(kFace));
    SceneObject& pupil = *h.obj("Face/Pupil");
    h.frames(1);
    Vec3 rest = pupil.position();

    h.press(c.finger);
    float step = length(pupil.position() - rest);
    EXPECT_GT(step, 0.0f);
    // One unit per second at 60 frames a second allows 1/60 for the first step; the small term
    // absorbs float rounding.
    EXPECT_LE(step, 1.0f / 60.0f + 1e-5f);

    // The corner is about 0.1 away, so a second is ample and the pupil must have stopped at the
    // limit.
    h.seconds(1.0);
    EXPECT_TRUE(nearlyEqual(pupil.localPosition(), c.corner))
        << pupil.localPosition().x << ", " << pupil.localPosition().y;

    h.release(c.finger);
    h.seconds(0.6);
    EXPECT_TRUE(nearlyEqual(pupil.localPosition(), {0.2f, 0.1f, 0})) << "back to its resting point";
  }
}

// Guards against a pupil that jitters or drifts when its target is its own position.
TEST(EyeMovement, AFingerHeldOnThePupilLeavesItWhereItIs) {
  Harness h;
  h.openText(ambientScene(kFace));
  SceneObject& pupil = *h.obj("Face/Pupil");
  h.frames(1);
  Vec3 at = pupil.position();
  h.press(at);
  h.seconds(0.5);
  EXPECT_LT(length(pupil.position() - at), 1e-4f) << length(pupil.position() - at);
}

}  // namespace
}  // namespace kc::test
