// The thermometer's measuring sequence, from the touch to the pulsing Next button.

#include "care_level_driver.h"

namespace kc::test {
namespace {

TEST(ThermometerActivity, TimelineFromTheTouchToTheNextButton) {
  CareLevelDriver d;
  d.startAt(kThermometer);
  level3& lvl = d.lvl();
  SceneObject* thermo = d.tool(kThermometer);
  SceneObject* marker = lvl.dummyThermo;
  EXPECT_FALSE(pulsing(lvl.NextBtn));

  d.grab(thermo);
  EXPECT_TRUE(boxOn(marker));
  EXPECT_FALSE(pulsing(thermo));
  // The finger aims about 0.36 units off the marker's centre, so the exact match with the marker's
  // position checked at 0.3 s has to come from the game's own glide and not from the drag.
  d.bring(thermo, thermo, marker->position() + Vec3{0.3f, 0.2f, 0});
  ASSERT_TRUE(d.until([&] { return dragOf(thermo)->isStop; }, 1.0));
  // Zero of the timeline: all the moments below are counted from here, not from the grab or the
  // release.
  const double touched = d.h->time();
  EXPECT_FALSE(boxOn(marker));
  EXPECT_FALSE(boxOn(thermo));
  EXPECT_FALSE(lvl.handIndi->activeSelf());
  d.letGo();  // lifting the finger changes nothing now
  EXPECT_FALSE(dragOf(thermo)->isDone);

  // Checked one frame either side of each moment.
  auto until = [&](double t) { d.h.seconds(touched + t - d.h->time()); };
  // before(0.3) runs the clock to touched + 0.265 and after(0.3) to touched + 0.31. Each call
  // passes on only the time still left, so the moments must be checked in rising order, or the
  // difference turns negative.
  auto before = [&](double t) { until(t - 0.035); };
  auto after = [&](double t) { until(t + 0.01); };
  before(0.3);
  EXPECT_TRUE(thermo->activeSelf());
  after(0.3);
  expectNear(thermo->position(), marker->position());
  expectNear(thermo->localScale(), marker->localScale());
  EXPECT_FALSE(thermo->activeSelf()) << "swapped for the one drawn on her face";
  EXPECT_TRUE(marker->get<SpriteRenderer>()->enabled());
  EXPECT_TRUE(lvl.lips[0]->activeSelf());
  EXPECT_FALSE(lvl.lips[1]->activeSelf());
  EXPECT_FALSE(lvl.eyeBlinks[0]->activeSelf());
  EXPECT_TRUE(lvl.eyeBlinks[1]->get<SpriteRenderer>()->enabled());

  before(0.8);
  EXPECT_FALSE(lvl.thermoSound->isPlaying());
  after(0.8);
  EXPECT_TRUE(lvl.thermoSound->isPlaying());
  before(4.3);
  EXPECT_TRUE(lvl.thermoSound->isPlaying());
  // The tool itself stays hidden for the whole measurement, from the swap at 0.3 s until it
  // returns at 4.3 s, when the sound stops.
  EXPECT_FALSE(thermo->activeSelf());
  after(4.3);
  EXPECT_FALSE(lvl.thermoSound->isPlaying());
  EXPECT_TRUE(thermo->activeSelf());
  EXPECT_FALSE(marker->get<SpriteRenderer>()->enabled());

  before(4.8);
  EXPECT_FALSE(pulsing(lvl.NextBtn));
  after(4.8);
  EXPECT_TRUE(pulsing(lvl.NextBtn));
  EXPECT_TRUE(lvl.completion->isPlaying());
  expectNear(thermo->localPosition(), toolGone(kThermometer));

  // The level is done: the counter stays and no button arms again.
  Vec3 scale = lvl.NextBtn->localScale();
  // The sponge test finds the next button armed 0.6 s after the release, so 1.5 s is ample time
  // for a wrongly armed button to show up.
  d.h.seconds(1.5);
  EXPECT_EQ(lvl.toolCount, kThermometer);
  for (int b = 0; b < kToolCount; ++b) EXPECT_FALSE(boxOn(d.button(b))) << "button " << b;
  EXPECT_NE(lvl.NextBtn->localScale(), scale) << "Next pulses";
  // The face is not changed back.
  EXPECT_TRUE(lvl.lips[0]->activeSelf());
  EXPECT_FALSE(lvl.eyeBlinks[0]->activeSelf());
}

TEST(ThermometerActivity, ReleasedBeforeTheTouchItGlidesBackAndCanBeTakenAgain) {
  CareLevelDriver d;
  d.startAt(kThermometer);
  SceneObject* thermo = d.tool(kThermometer);
  Vec3 home = thermo->position();
  d.grab(thermo);
  // Two units straight up takes the thermometer well away from home without touching the marker,
  // so the release has a real glide back to make.
  d.h.moveTo(home + Vec3{0, 2.0f, 0});
  d.letGo();
  EXPECT_FALSE(boxOn(d.lvl().dummyThermo));
  EXPECT_TRUE(pulsing(thermo));
  ASSERT_TRUE(d.until([&] { return d.atHome(thermo); }, 1.0));
  expectNear(thermo->position(), home, 1e-5f);
  d.grab(thermo);
  d.bring(thermo, thermo, d.lvl().dummyThermo->position());
  EXPECT_TRUE(d.until([&] { return dragOf(thermo)->isStop; }, 1.0));
}

}  // namespace
}  // namespace kc::test
