// The whole care level for each girl, from the scene opening to the pulsing
// Next button, through the finger alone.

#include "care_level_driver.h"

namespace kc::test {
namespace {

class WholeCareLevel : public ::testing::TestWithParam<int> {};

TEST_P(WholeCareLevel, PlaysFromOpeningToThePulsingNextButton) {
  const int girl = GetParam();
  CareLevelDriver d(girl);
  level3& lvl = d.lvl();
  ASSERT_EQ(lvl.animalsSelected, girl);
  ASSERT_TRUE(lvl.animals[girl]->activeSelf());

  d.doNails();
  if (HasFatalFailure()) return;
  EXPECT_EQ(lvl.nailCount, 3);
  d.doSpray();
  EXPECT_EQ(lvl.toolCount, kSponge);
  EXPECT_EQ(spriteAlpha(lvl.waterDrops), 1.0f);
  d.doSponge();
  EXPECT_EQ(lvl.toolCount, kEarCleaner);
  EXPECT_FALSE(lvl.dust->activeSelf());
  d.doEar();
  if (HasFatalFailure()) return;
  EXPECT_EQ(spriteAlpha(lvl.dustEar), 0.0f);
  d.doThermometer();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(d.until([&] { return pulsing(lvl.NextBtn); }, 6.0));
  EXPECT_EQ(lvl.toolCount, kThermometer);

  // Every tool has gone below the screen, and every step was celebrated.
  d.h.seconds(0.5);
  for (int t = 0; t < kToolCount; ++t) expectNear(d.tool(t)->localPosition(), toolGone(t));
  for (int b = 0; b < kToolCount; ++b) EXPECT_FALSE(boxOn(d.button(b)));
  EXPECT_GT(d.h->app().draws(), 0);

  // Next leads on to the decoration level.
  d.h.tap(lvl.NextBtn->position());
  EXPECT_TRUE(d.h->sceneName() == "level2" || !d.h->sceneExists("level2"));
}

INSTANTIATE_TEST_SUITE_P(Girls, WholeCareLevel, ::testing::Values(0, 1));

}  // namespace
}  // namespace kc::test
