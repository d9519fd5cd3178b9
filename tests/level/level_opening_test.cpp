// Opening the care level: which girl is shown, when the first button arms,
// and which tool a button press brings in.

#include "care_level_driver.h"

namespace kc::test {
namespace {

struct GirlCase {
  int stored;  // -1: nothing stored
  int shown;
};

class ShownGirl : public ::testing::TestWithParam<GirlCase> {};

TEST_P(ShownGirl, ShowsTheStoredGirlOrTheScenesOwnAndBindsHerParts) {
  const GirlCase c = GetParam();
  CareLevelDriver d(c.stored);
  level3& lvl = d.lvl();
  ASSERT_EQ(lvl.current, 0) << "the scene's own girl";
  EXPECT_EQ(lvl.animalsSelected, c.shown);
  SceneObject* girl = lvl.animals[c.shown];
  SceneObject* other = lvl.animals[1 - c.shown];
  EXPECT_TRUE(girl->activeSelf());
  EXPECT_FALSE(other->activeSelf());

  SceneObject* body = girl->child(0);
  SceneObject* head = body->child(0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lvl.nails[i], body->child(i + 1));
    EXPECT_EQ(lvl.nails[i]->name(), "nail");
  }
  EXPECT_EQ(lvl.dust, body->child(4));
  EXPECT_EQ(lvl.waterDrops, body->child(5));
  EXPECT_EQ(lvl.dustEar->name(), "dustEar");
  EXPECT_EQ(lvl.dustEar->parent()->parent(), head);
  EXPECT_EQ(lvl.dummyThermo, head->child(7));
  EXPECT_EQ(lvl.dummyThermo->name(), "dummyThermo");
  EXPECT_EQ(lvl.eyeBlinks[0], head->child(3));
  EXPECT_EQ(lvl.eyeBlinks[1], head->child(4));
  EXPECT_EQ(lvl.lips[0], head->child(5));
  EXPECT_EQ(lvl.lips[1], head->child(6));
  // The slider waits hidden at 0.
  EXPECT_FALSE(lvl.statusSlider->object().activeSelf());
  EXPECT_EQ(lvl.statusSlider->value(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Girls, ShownGirl,
                         ::testing::Values(GirlCase{-1, 0}, GirlCase{0, 0}, GirlCase{1, 1}));

TEST(CareLevelOpening, FirstButtonBecomesPressableAfterOnePointOneSeconds) {
  CareLevelDriver d;
  SceneObject* btn = d.button(kPlucker);
  SceneObject* plucker = d.tool(kPlucker);
  Vec3 waiting = plucker->position();

  // Until then its collider is off and a press on it does nothing.
  while (d.h->time() < 1.1) {
    ASSERT_FALSE(boxOn(btn)) << "armed at " << d.h->time();
    d.h.frames(1);
  }
  d.h.seconds(0.1);
  EXPECT_TRUE(boxOn(btn));
  EXPECT_TRUE(pulsing(btn));
  EXPECT_TRUE(dragOf(btn)->isStop);
  EXPECT_FALSE(boxOn(d.button(kSpray)));

  // The groups have slid onto their markers.
  expectNear(d.lvl().group1->position(), d.lvl().posB->position());
  expectNear(d.lvl().group2->position(), d.lvl().posB2->position());
  EXPECT_EQ(plucker->position(), waiting);
}

TEST(CareLevelOpening, EarlyPressDoesNothing) {
  CareLevelDriver d;
  SceneObject* btn = d.button(kPlucker);
  Vec3 waiting = d.tool(kPlucker)->position();
  d.h.seconds(1.0);
  d.h.tap(btn->position());
  d.h.seconds(1.0);
  EXPECT_EQ(d.tool(kPlucker)->position(), waiting) << "an early press starts nothing";
  EXPECT_TRUE(boxOn(btn)) << "the button still arms on time";
}

// A press on the armed button starts the tool the counter names, whatever
// the button shows.
class ButtonStartsCountedTool : public ::testing::TestWithParam<int> {};

TEST_P(ButtonStartsCountedTool, ComesInAndIsArmed) {
  const int counted = GetParam();
  CareLevelDriver d;
  SceneObject* first = d.button(kPlucker);
  ASSERT_TRUE(d.until([&] { return boxOn(first); }));
  d.lvl().toolCount = counted;
  d.h.press(first->position());

  EXPECT_FALSE(boxOn(first)) << "the pressed button is disarmed at once";
  EXPECT_FALSE(pulsing(d.button(counted)));
  d.h.seconds(0.6);
  for (int t = 0; t < kToolCount; ++t) {
    if (t == counted) {
      expectNear(d.tool(t)->localPosition(), toolPlace(t));
      EXPECT_TRUE(armed(d.tool(t))) << "tool " << t;
    } else {
      EXPECT_LT(d.tool(t)->position().y, -6.0f) << "tool " << t << " stays away";
      EXPECT_FALSE(armed(d.tool(t)));
    }
  }
  // Dragging the button moves nothing; letting go leaves it at rest.
  Vec3 at = first->position();
  d.h.moveTo(at + Vec3{1.5f, 1.0f, 0});
  d.h.releaseHere();
  EXPECT_EQ(first->position(), at);
  EXPECT_FALSE(dragOf(first)->isDone);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ButtonStartsCountedTool, ::testing::Range(0, 5));

TEST(CareLevelOpening, EveryPressSparklesWhereTheFingerWent) {
  CareLevelDriver d;
  Vec3 where{3.0f, -2.0f, 0};
  d.h.press(where);
  expectNear(d.lvl().FingerEffect->position(), where, 1e-3f);
  EXPECT_FALSE(d.lvl().FingerEffect->get<ParticleEffect>()->particles().empty());
}

}  // namespace
}  // namespace kc::test
