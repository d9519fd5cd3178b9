// Tools follow the finger and glide home, 0.3 world units a frame, after a release.

#include "care_level_driver.h"

namespace kc::test {
namespace {

// Drags tools by simulated finger and checks where they go during the drag and after release. A
// grab records the tool's position as its home, and a release starts a glide back to it. While
// that glide runs, isDone is true, so the tests use it as the sign that the tool is still moving.
// The last test covers a contact piece, which can be pressed but not dragged.
struct GlideCase {
  Vec3 releasedAt;  // offset from home
  int steps;        // glide frames until it is home
};

class ToolGlide : public ::testing::TestWithParam<GlideCase> {};

// Counts the frames from release to home and checks the length of each full step. From 2.95 away,
// nine steps cover 2.7 and the tenth covers the remaining 0.25.
TEST_P(ToolGlide, ArrivesExactlyHomeOnTheExpectedStep) {
  const GlideCase c = GetParam();
  CareLevelDriver d;
  d.startAt(kPlucker);
  SceneObject* plucker = d.tool(kPlucker);
  Vec3 home = plucker->position();

  d.grab(plucker);
  d.h.moveTo(home + c.releasedAt);
  float left = length(plucker->position() - home);
  d.h.releaseHere();  // the release frame takes the first step
  // Starts at one because the release frame has already moved the tool.
  int steps = 1;
  while (dragOf(plucker)->isDone) {
    float now = length(plucker->position() - home);
    // The last, possibly shorter, step is not measured here: arriving clears isDone and ends the
    // loop first.
    EXPECT_NEAR(left - now, 0.3f, 1e-4f) << "step " << steps;
    left = now;
    d.h.frames(1);
    ++steps;
    ASSERT_LT(steps, 100);
  }
  EXPECT_EQ(steps, c.steps);
  // The recorded home must be hit exactly, while the position read before the grab is compared
  // with a tolerance.
  EXPECT_EQ(plucker->position(), dragOf(plucker)->home());
  expectNear(plucker->position(), home, 1e-5f);
  EXPECT_TRUE(pulsing(plucker)) << "the pulse comes back on release";
  EXPECT_FALSE(d.lvl().handIndi->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Distances, ToolGlide,
                         ::testing::Values(GlideCase{{0, 0, 0}, 1},      // released at home
                                           GlideCase{{0.3f, 0, 0}, 1},   // one step exactly
                                           GlideCase{{0, 0.31f, 0}, 2},  // just over one step
                                           GlideCase{{0, 2.95f, 0}, 10}));

TEST(ToolGlide, PickedUpMidGlideTheGrabPointIsTheNewHome) {
  CareLevelDriver d;
  d.startAt(kPlucker);
  SceneObject* plucker = d.tool(kPlucker);
  Vec3 home = plucker->position();
  d.grab(plucker);
  d.h.moveTo(home + Vec3{0, 2.95f, 0});
  d.h.releaseHere();
  // With the release frame this makes four steps, 1.2 of the 2.95 units, so the tool is still on
  // its way.
  d.h.frames(3);
  ASSERT_TRUE(dragOf(plucker)->isDone);
  Vec3 grabbed = plucker->position();

  d.grab(plucker);
  EXPECT_FALSE(dragOf(plucker)->isDone) << "the glide stops at once";
  expectNear(dragOf(plucker)->home(), grabbed, 1e-6f);
  d.h.moveTo(grabbed + Vec3{-1.0f, 0.5f, 0});
  d.letGo();
  ASSERT_TRUE(d.until([&] { return d.atHome(plucker); }, 1.0));
  expectNear(plucker->position(), grabbed, 1e-5f);
}

TEST(ToolDrag, FollowsTheFingerKeepingItsDepthAndShowsTheHint) {
  CareLevelDriver d;
  d.startAt(kSpray);
  SceneObject* spray = d.tool(kSpray);
  float z = spray->position().z;
  d.grab(spray);
  EXPECT_TRUE(d.lvl().handIndi->activeSelf());
  expectNear(d.lvl().handIndi->position(), d.lvl().headCollider->position() + Vec3{-0.4f, 0.8f, 0});
  // The angle is read back as a positive turn: 360 - 16 = 344.
  EXPECT_NEAR(d.lvl().handIndi->localEuler().z, 344.0f, 1e-3f);  // -16 degrees
  EXPECT_TRUE(boxOn(d.lvl().headCollider));
  EXPECT_FALSE(pulsing(spray));

  Vec3 to{-4.0f, 2.5f, 0};
  d.h.moveTo(to);
  EXPECT_NEAR(spray->position().x, to.x, 1e-3f);
  EXPECT_NEAR(spray->position().y, to.y, 1e-3f);
  // The finger's target has z 0, so an exact match shows that only x and y are taken from it.
  EXPECT_EQ(spray->position().z, z);

  d.letGo();
  EXPECT_FALSE(boxOn(d.lvl().headCollider));
  EXPECT_FALSE(d.lvl().handIndi->activeSelf());
  EXPECT_TRUE(dragOf(spray)->isDone);
}

TEST(ToolDrag, PressOnAContactPieceOnlyClicks) {
  CareLevelDriver d;
  d.startAt(kSponge);
  SceneObject* piece = d.tool(kSponge)->child(0);
  // Switched on by hand so that the press can reach the piece at all.
  piece->get<BoxCollider>()->setEnabled(true);
  // The sponge itself covers its piece; take the piece's collider alone.
  d.tool(kSponge)->get<BoxCollider>()->setEnabled(false);
  Vec3 at = piece->position();
  SoundPlayer* click = d.lvl().clickSound;
  d.h.press(at);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_FALSE(d.lvl().handIndi->activeSelf());
  d.h.moveTo(at + Vec3{1, 1, 0});
  d.letGo();
  d.h.frames(2);
  expectNear(piece->position(), at, 1e-5f);
  EXPECT_EQ(d.lvl().toolCount, kSponge);
}

}  // namespace
}  // namespace kc::test
