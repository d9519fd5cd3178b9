// The ear cleaner fades the ear dirt as the progress grows and ends on the 255th step.

#include "care_level_driver.h"

namespace kc::test {
namespace {

class EarCleaning : public ::testing::Test {
 protected:
  EarCleaning() { d.startAt(kEarCleaner); }

  // Holds the cleaner's tip on the ear until `steps` steps in all (or the end).
  int cleanUntil(int steps) {
    SceneObject* cleaner = d.tool(kEarCleaner);
    EXPECT_TRUE(d.until([&] { return d.atHome(cleaner); }));
    d.grab(cleaner);
    d.bring(cleaner, cleaner->child(0), d.lvl().dustEar->position());
    int counted = stepsFor(d.lvl().fillValue);
    for (int frame = 0; counted < steps && frame < 1000; ++frame) {
      d.h.frames(1);
      if (d.lvl().toolCount != kEarCleaner) return counted + 1;
      counted = stepsFor(d.lvl().fillValue);
    }
    return counted;
  }

  CareLevelDriver d;
};

TEST_F(EarCleaning, DirtFadesWithTheProgressAndReleaseKeepsIt) {
  level3& lvl = d.lvl();
  SceneObject* cleaner = d.tool(kEarCleaner);
  SceneObject* sparkle = cleaner->child(1);
  ASSERT_EQ(cleanUntil(100), 100);
  EXPECT_EQ(lvl.fillValue, progressAfter(100));
  EXPECT_EQ(lvl.statusSlider->value(), progressAfter(100));
  EXPECT_EQ(spriteAlpha(lvl.dustEar), 1 - progressAfter(100));
  EXPECT_TRUE(lvl.rubSound->isPlaying());
  EXPECT_TRUE(sparkle->get<ParticleEffect>()->isPlaying());
  EXPECT_FALSE(lvl.handIndi->activeSelf());

  d.letGoAtOnce();
  EXPECT_FALSE(lvl.rubSound->isPlaying());
  EXPECT_FALSE(sparkle->get<ParticleEffect>()->isPlaying());
  EXPECT_FALSE(boxOn(lvl.dustEar));
  EXPECT_FALSE(boxOn(cleaner->child(0)));
  EXPECT_TRUE(lvl.statusSlider->object().activeSelf());
  EXPECT_EQ(lvl.fillValue, progressAfter(100));

  // The next hold goes on from there and the 255th step in all ends it.
  ASSERT_EQ(cleanUntil(255), 255);
  EXPECT_EQ(lvl.toolCount, kThermometer);
  EXPECT_EQ(spriteAlpha(lvl.dustEar), 0.0f);
  EXPECT_EQ(lvl.fillValue, 0.0f);
  EXPECT_FALSE(lvl.statusSlider->object().activeSelf());
  EXPECT_TRUE(dragOf(cleaner)->isStop);
  EXPECT_FALSE(boxOn(cleaner));
  EXPECT_FALSE(boxOn(lvl.dustEar));

  // The finger is still down: the cleaner stays put under it and slides away.
  Vec3 stopped = cleaner->position();
  d.h.moveTo(stopped + Vec3{-1, -1, 0});
  EXPECT_GT(length(cleaner->position() - (stopped + Vec3{-1, -1, 0})), 0.5f);
  d.h.seconds(0.35);
  d.letGo();
  expectNear(cleaner->localPosition(), toolGone(kEarCleaner));
  EXPECT_FALSE(dragOf(cleaner)->isDone);
}

TEST_F(EarCleaning, ThermometerButtonArmsHalfASecondAfterTheEar) {
  ASSERT_EQ(cleanUntil(255), 255);
  SceneObject* btn = d.button(kThermometer);
  d.h.seconds(0.45);
  EXPECT_FALSE(boxOn(btn));
  d.h.seconds(0.1);
  EXPECT_TRUE(boxOn(btn));
}

TEST_F(EarCleaning, TheAlphaFollowsTheBarAtEveryStep) {
  // Table of step counts along the way, each checked as the hold passes it.
  level3& lvl = d.lvl();
  SceneObject* cleaner = d.tool(kEarCleaner);
  d.grab(cleaner);
  d.bring(cleaner, cleaner->child(0), lvl.dustEar->position());
  for (int want : {1, 2, 50, 200, 254}) {
    ASSERT_TRUE(d.until([&] { return stepsFor(lvl.fillValue) >= want; }, 6.0));
    EXPECT_EQ(stepsFor(lvl.fillValue), want);
    EXPECT_EQ(spriteAlpha(lvl.dustEar), 1 - lvl.statusSlider->value());
  }
  EXPECT_EQ(lvl.toolCount, kEarCleaner);
  EXPECT_LT(lvl.fillValue, 0.9f);
}

}  // namespace
}  // namespace kc::test
