// The spray fills the progress on every physics step over the head and ends
// on the 255th step, however the steps are split over separate holds.

#include <numeric>
#include <vector>

#include "care_level_driver.h"

namespace kc::test {
namespace {

TEST(SprayProgress, TheCurveReachesNinetyPercentOnStep255) {
  EXPECT_LT(progressAfter(254), 0.9f);
  EXPECT_GE(progressAfter(255), 0.9f);
  EXPECT_EQ(progressAfter(1), 0.009f);
}

class SprayHolds : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(SprayHolds, EndsOnExactlyThe255thStep) {
  const std::vector<int> holds = GetParam();
  ASSERT_EQ(std::accumulate(holds.begin(), holds.end(), 0), 255);
  CareLevelDriver d;
  d.startAt(kSpray);
  level3& lvl = d.lvl();
  SceneObject* spray = d.tool(kSpray);
  SceneObject* drops = lvl.waterDrops;

  int total = 0;
  for (std::size_t i = 0; i < holds.size(); ++i) {
    int target = total + holds[i];
    int reached = d.sprayUntil(target);
    ASSERT_EQ(reached, target) << "hold " << i;
    total = target;
    if (total < 255) {
      // Let go before the end: the progress and the bar stay as they are.
      EXPECT_EQ(lvl.toolCount, kSpray);
      EXPECT_EQ(lvl.fillValue, progressAfter(total));
      EXPECT_EQ(lvl.statusSlider->value(), progressAfter(total));
      EXPECT_TRUE(lvl.statusSlider->object().activeSelf());
      EXPECT_EQ(spriteAlpha(drops), progressAfter(total));
      EXPECT_FALSE(lvl.spraySound->isPlaying());
      EXPECT_FALSE(spray->child(0)->get<ParticleEffect>()->isPlaying());
      EXPECT_FALSE(boxOn(lvl.headCollider));
    }
  }
  // The 255th step ended it, with the finger still down.
  EXPECT_EQ(lvl.toolCount, kSponge);
  EXPECT_EQ(lvl.fillValue, 0.0f);
  EXPECT_EQ(lvl.statusSlider->value(), 0.0f);
  EXPECT_FALSE(lvl.statusSlider->object().activeSelf());
  EXPECT_EQ(spriteAlpha(drops), 1.0f);
  EXPECT_FALSE(boxOn(lvl.headCollider));
  EXPECT_FALSE(armed(spray));
  EXPECT_TRUE(lvl.completion->isPlaying());
  EXPECT_FALSE(lvl.spraySound->isPlaying());
  d.letGo();
  d.h.seconds(0.4);
  expectNear(spray->localPosition(), toolGone(kSpray));
  EXPECT_FALSE(dragOf(spray)->isDone);
  d.h.seconds(0.2);
  EXPECT_TRUE(boxOn(d.button(kSponge)));
}

INSTANTIATE_TEST_SUITE_P(Splits, SprayHolds,
                         ::testing::Values(std::vector<int>{255}, std::vector<int>{254, 1},
                                           std::vector<int>{1, 253, 1},
                                           std::vector<int>{120, 100, 35}));

TEST(SprayActivity, TheFirstStepShowsTheBarAndTheFirstDrops) {
  CareLevelDriver d;
  d.startAt(kSpray);
  level3& lvl = d.lvl();
  EXPECT_EQ(d.sprayUntil(1), 1);
  EXPECT_EQ(lvl.fillValue, 0.009f);
  EXPECT_EQ(spriteAlpha(lvl.waterDrops), 0.009f);
  EXPECT_TRUE(lvl.statusSlider->object().activeSelf());
}

}  // namespace
}  // namespace kc::test
