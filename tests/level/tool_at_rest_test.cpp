// A tool does its work only when it is brought onto the girl: pressed where it
// rests and held still there, none of the five changes anything.

#include <string>

#include "care_level_driver.h"

namespace kc::test {
namespace {

// Everything an activity moves on when it counts a step.
struct Progress {
  int toolCount;
  int nailCount;
  std::string tipTag;
  float fillValue;
  float slider;
  bool sliderShown;
  // The counter comes from the level and the number of rubbed spots from the enabled masks, so a
  // change in either one shows up even if the other stays put.
  int maskCounter;
  int spotsRubbed;
  float dropsAlpha;
  float earDirtAlpha;
  bool thermometerInPlace;
  // The inverse of isStop, which is set on a tool once its activity has ended.
  bool toolDraggable;
};

// The braced list fills Progress by position, so it must keep the order of the fields. Swapping
// two of the same type, such as toolCount and nailCount, would still compile. A new field needs a
// line here and one in expectSame.
Progress progressOf(CareLevelDriver& d, int t) {
  level3& lvl = d.lvl();
  int rubbed = 0;
  for (int i = 0; i < d.spotCount(); ++i) rubbed += d.spot(i)->get<SpriteMask>()->enabled();
  return {lvl.toolCount,
          lvl.nailCount,
          lvl.plucker->child(0)->tag(),
          lvl.fillValue,
          lvl.statusSlider->value(),
          lvl.statusSlider->object().activeSelf(),
          lvl.MaskCounter,
          rubbed,
          spriteAlpha(lvl.waterDrops),
          spriteAlpha(lvl.dustEar),
          lvl.dummyThermo->get<SpriteRenderer>()->enabled(),
          !dragOf(d.tool(t))->isStop};
}

// Floats are compared exactly, since nothing may write to them at all: a single spray step would
// already move fillValue from 0 to 0.009.
void expectSame(const Progress& now, const Progress& before) {
  EXPECT_EQ(now.toolCount, before.toolCount);
  EXPECT_EQ(now.nailCount, before.nailCount);
  EXPECT_EQ(now.tipTag, before.tipTag);
  EXPECT_EQ(now.fillValue, before.fillValue);
  EXPECT_EQ(now.slider, before.slider);
  EXPECT_EQ(now.sliderShown, before.sliderShown);
  EXPECT_EQ(now.maskCounter, before.maskCounter);
  EXPECT_EQ(now.spotsRubbed, before.spotsRubbed);
  EXPECT_EQ(now.dropsAlpha, before.dropsAlpha);
  EXPECT_EQ(now.earDirtAlpha, before.earDirtAlpha);
  EXPECT_EQ(now.thermometerInPlace, before.thermometerInPlace);
  EXPECT_EQ(now.toolDraggable, before.toolDraggable);
}

class ToolAtRest : public ::testing::TestWithParam<int> {};

TEST_P(ToolAtRest, PressedAndHeldStillWhereItRestsItDoesNothing) {
  const int t = GetParam();
  CareLevelDriver d;
  d.startAt(t);
  SceneObject* tool = d.tool(t);
  Vec3 rest = tool->position();
  const Progress before = progressOf(d, t);

  d.grab(tool);
  // Without this check a press that missed the tool would pass the test, because then nothing
  // changes either.
  ASSERT_TRUE(d.lvl().handIndi->activeSelf()) << "the press took the tool";
  d.h.seconds(3.0);
  expectNear(tool->position(), rest, 1e-5f);
  EXPECT_TRUE(d.lvl().handIndi->activeSelf()) << "the hint stays: nothing was touched";
  expectSame(progressOf(d, t), before);

  // The release is checked against the same snapshot, so letting go at the resting place must not
  // count as a step either.
  d.letGo();
  d.h.seconds(1.0);
  expectSame(progressOf(d, t), before);
  EXPECT_TRUE(d.ready(t)) << "still at its place, ready for the finger";
}

// The names are indexed by the tool constant, so they must stand in the constants' order.
// GoogleTest accepts only letters, digits and underscores here, and each name must be unique.
std::string toolName(const ::testing::TestParamInfo<int>& i) {
  static const char* const names[kToolCount] = {"plucker", "spray", "sponge", "earCleaner",
                                                "thermometer"};
  return names[i.param];
}

INSTANTIATE_TEST_SUITE_P(EachTool, ToolAtRest,
                         ::testing::Values(kPlucker, kSpray, kSponge, kEarCleaner, kThermometer),
                         toolName);

}  // namespace
}  // namespace kc::test
