// The ear cleaner fades the ear dirt as the progress grows and ends on the 255th step.

#include <ostream>
#include <string>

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

// Either cotton tip cleans: the one at the top of the stick, which a child
// brings to the ear first, as well as the one at the bottom.
struct TipCase {
  const char* name;
  float end;  // +1 the top of the stick, -1 its bottom
};
void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class EarCleanerTips : public ::testing::TestWithParam<TipCase> {};

TEST_P(EarCleanerTips, EitherTipCleansTheEarToTheEnd) {
  CareLevelDriver d;
  d.startAt(kEarCleaner);
  level3& lvl = d.lvl();
  SceneObject* cleaner = d.tool(kEarCleaner);
  SceneObject* sparkle = cleaner->child(1);
  // The cotton sits at each end of the stick, a little way in from its tip.
  float halfLength = cleaner->get<BoxCollider>()->size.y / 2;
  Vec3 cotton{0, GetParam().end * (halfLength - 0.35f), 0};

  d.grab(cleaner);
  Vec3 finger = lvl.dustEar->position() - cotton;
  d.h.moveTo({finger.x, finger.y, 0});
  ASSERT_TRUE(d.until([&] { return lvl.fillValue > 0; }, 1.0)) << "this tip never cleaned";
  EXPECT_FALSE(lvl.handIndi->activeSelf());
  EXPECT_LT(spriteAlpha(lvl.dustEar), 1.0f);
  EXPECT_TRUE(lvl.rubSound->isPlaying());
  EXPECT_TRUE(sparkle->get<ParticleEffect>()->isPlaying());
  EXPECT_LT(length(sparkle->position() - lvl.dustEar->position()), 0.6f)
      << "the sparkle shows at the tip on the ear";

  // Let go half way: no tip is left switched on, and the next hold goes on.
  d.letGoAtOnce();
  for (SceneObject* piece : cleaner->children()) {
    EXPECT_FALSE(boxOn(piece)) << piece->name();
  }
  float kept = lvl.fillValue;
  ASSERT_TRUE(d.until([&] { return d.atHome(cleaner); }));
  EXPECT_EQ(lvl.fillValue, kept);
  d.grab(cleaner);
  finger = lvl.dustEar->position() - cotton;
  d.h.moveTo({finger.x, finger.y, 0});
  ASSERT_TRUE(d.until([&] { return lvl.toolCount == kThermometer; }));
  EXPECT_EQ(spriteAlpha(lvl.dustEar), 0.0f);
  d.letGo();
}

INSTANTIATE_TEST_SUITE_P(BothEnds, EarCleanerTips,
                         ::testing::Values(TipCase{"top", 1}, TipCase{"bottom", -1}),
                         [](const ::testing::TestParamInfo<TipCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace kc::test
