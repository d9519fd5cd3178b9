// The plucker takes the three nails to the plate, in list order.

#include "care_level_driver.h"

namespace kc::test {
namespace {

// Carries nails from the girl to the plate with the plucker and checks each hand-over. The tip's
// tag holds the state: "Finish" means it is empty and can take the next nail, "Done" means it is
// carrying one to the plate. Nails change parent from the girl to the plucker to the plate, and
// after each drop the tool must return and arm before the next grab. The third drop moves the
// level on to the spray.
TEST(NailActivity, NailsGoToThePlateInListOrderThenTheSprayArms) {
  CareLevelDriver d;
  d.takeTool(kPlucker);
  level3& lvl = d.lvl();
  SceneObject* plucker = d.tool(kPlucker);
  SceneObject* tip = plucker->child(0);
  SceneObject* plate = lvl.plate;
  EXPECT_FALSE(plate->activeSelf());

  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("nail " + std::to_string(n));
    SceneObject* nail = lvl.nails[n];
    d.grab(plucker);
    expectNear(lvl.handIndi->position(), nail->position() + Vec3{-0.4f, 0.3f, 0});

    // A later nail is not taken before this one; the empty tip ignores the plate.
    if (n < 2) {
      // The last nail is touched out of turn while the tip is empty; it must stay where it is.
      d.bring(plucker, tip, lvl.nails[2]->position());
      d.h.frames(3);
      EXPECT_NE(lvl.nails[2]->parent(), plucker);
      EXPECT_EQ(tip->tag(), "Finish");
    }

    d.bring(plucker, tip, nail->position());
    ASSERT_TRUE(d.until([&] { return nail->parent() == plucker; }, 1.0));
    EXPECT_EQ(tip->tag(), "Done");
    EXPECT_FALSE(boxOn(nail));
    expectNear(nail->position(), plucker->child(1)->position());
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_TRUE(boxOn(plate));
    EXPECT_TRUE(lvl.dargSound->isPlaying());
    expectNear(lvl.handIndi->position(), plate->position() + Vec3{0, 0.8f, 0});

    d.bring(plucker, tip, plate->position());
    ASSERT_TRUE(d.until([&] { return nail->parent() == plate; }, 1.0));
    EXPECT_EQ(tip->tag(), "Finish");
    EXPECT_TRUE(dragOf(plucker)->isStop);
    EXPECT_FALSE(boxOn(plucker));
    // Child 0 is the drop point, so nail 2 becomes child 3.
    EXPECT_EQ(plate->child(n + 1), nail);
    expectNear(nail->position(), plate->child(0)->position());

    // Held still, it no longer follows the finger; letting go changes nothing.
    Vec3 stopped = plucker->position();
    d.h.moveTo(stopped + Vec3{1, 1, 0});
    EXPECT_EQ(plucker->position(), stopped);
    d.letGo();
    // No glide home may start, because the level itself moves the plucker after a drop.
    EXPECT_FALSE(dragOf(plucker)->isDone);

    d.h.seconds(0.45);
    EXPECT_FALSE(plate->activeSelf());
    EXPECT_FALSE(nail->activeSelf());
    EXPECT_EQ(lvl.nailCount, n + 1);
    EXPECT_EQ(plate->childCount(), n + 2) << "the drop point and the hidden nails";
    if (n < 2) {
      // The next pass grabs the plucker straight away, so it has to be armed again first.
      ASSERT_TRUE(d.until([&] { return d.ready(kPlucker); }, 1.0)) << "back at its place, armed";
      EXPECT_EQ(lvl.toolCount, kPlucker);
    }
  }

  ASSERT_TRUE(d.until([&] { return lvl.toolCount == kSpray; }, 1.0));
  EXPECT_FALSE(boxOn(d.button(kSpray))) << "the spray's button arms 0.5 s later";
  // Brackets the 0.5 s delay: still off after 0.4 s, on after 0.6 s.
  d.h.seconds(0.4);
  EXPECT_FALSE(boxOn(d.button(kSpray)));
  d.h.seconds(0.2);
  EXPECT_TRUE(boxOn(d.button(kSpray)));
  EXPECT_TRUE(pulsing(d.button(kSpray)));
  expectNear(plucker->localPosition(), toolGone(kPlucker));
  EXPECT_FALSE(armed(plucker));
}

TEST(NailActivity, ReleasedWhileCarryingTheHintPointsAtThePlate) {
  CareLevelDriver d;
  d.takeTool(kPlucker);
  level3& lvl = d.lvl();
  SceneObject* plucker = d.tool(kPlucker);
  d.grab(plucker);
  d.bring(plucker, plucker->child(0), lvl.nails[0]->position());
  ASSERT_TRUE(d.until([&] { return lvl.nails[0]->parent() == plucker; }, 1.0));
  // Letting go in mid-carry sends the plucker home with the nail still attached, unlike a release
  // after a drop.
  d.letGo();
  ASSERT_TRUE(d.until([&] { return d.atHome(plucker); }, 2.0));
  EXPECT_EQ(lvl.nails[0]->parent(), plucker) << "the nail stays in the plucker";

  d.grab(plucker);
  // The second grab has to choose the hint from the carried nail, so it points at the plate and
  // not at a nail.
  expectNear(lvl.handIndi->position(), lvl.plate->position() + Vec3{0, 0.8f, 0});
  d.bring(plucker, plucker->child(0), lvl.plate->position());
  ASSERT_TRUE(d.until([&] { return lvl.nails[0]->parent() == lvl.plate; }, 1.0));
}

}  // namespace
}  // namespace kc::test
