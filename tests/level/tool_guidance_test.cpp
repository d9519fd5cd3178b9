// What shows a small child the next step of the care level: the armed button
// pulses plainly, the hand comes to point at it when nothing happens, a press
// on another tool button answers "not yet", and a finished tool's button
// wears its done mark.

#include "care_level_driver.h"

namespace kc::test {
namespace {

bool handOver(level3& lvl, SceneObject* btn) {
  return lvl.handIndi->activeSelf() && length(lvl.handIndi->position() - btn->position()) < 1.0f;
}

bool doneMarkShown(SceneObject* btn) {
  SceneObject* mark = btn->findChild("doneMark");
  return mark && mark->activeInHierarchy();
}

TEST(ToolGuidance, TheArmedButtonPulsesPlainlyAndTheHandComesWhenTheChildWaits) {
  CareLevelDriver d;
  level3& lvl = d.lvl();
  SceneObject* btn = d.button(kPlucker);
  ASSERT_TRUE(d.until([&] { return boxOn(btn); }));
  EXPECT_FALSE(lvl.handIndi->activeSelf()) << "no hand the moment it arms";

  // A pulse a four-year-old sees: at least a fifth bigger at its top.
  float largest = 0;
  for (int i = 0; i < 120; ++i) {
    d.h.frames(1);
    largest = std::max(largest, btn->localScale().x);
  }
  EXPECT_GE(largest, 1.2f);

  ASSERT_TRUE(d.until([&] { return lvl.handIndi->activeSelf(); }, 4.0)) << "the hand never came";
  EXPECT_TRUE(handOver(lvl, btn));

  // Any touch sends it away; waiting again brings it back.
  d.h.tap({0, 4, 0});
  EXPECT_FALSE(lvl.handIndi->activeSelf());
  ASSERT_TRUE(d.until([&] { return lvl.handIndi->activeSelf(); }, 4.0));

  // Pressing the armed button takes the hint away and the tool comes as before.
  d.h.tap(btn->position());
  EXPECT_FALSE(handOver(lvl, btn));
  ASSERT_TRUE(d.until([&] { return d.ready(kPlucker); }));
  d.h.seconds(5);
  EXPECT_FALSE(lvl.handIndi->activeSelf()) << "no hint while a tool is out";
}

TEST(ToolGuidance, ATapOnAButtonThatIsNotNextShakesItSaysNotYetAndPointsAtTheNextOne) {
  CareLevelDriver d;
  level3& lvl = d.lvl();
  SceneObject* next = d.button(kPlucker);
  ASSERT_TRUE(d.until([&] { return boxOn(next); }));
  for (int early : {kSponge, kThermometer}) {
    SCOPED_TRACE(early);
    SceneObject* btn = d.button(early);
    Vec3 home = btn->position();
    d.h.seconds(0.6);  // a shake before has died away
    d.h.press(home);
    ASSERT_NE(lvl.notYetSound, nullptr);
    EXPECT_TRUE(lvl.notYetSound->isPlaying());
    float moved = 0;
    for (int i = 0; i < 20; ++i) {
      moved = std::max(moved, length(btn->position() - home));
      d.h.frames(1);
    }
    d.h.releaseHere();
    EXPECT_GT(moved, 0.05f) << "the button shook";
    d.h.seconds(0.5);
    expectNear(btn->position(), home, 1e-4f);
    EXPECT_TRUE(handOver(lvl, next)) << "the hand shows the one to press";
    EXPECT_EQ(lvl.toolCount, kPlucker);
    EXPECT_FALSE(boxOn(btn));
    EXPECT_FALSE(armed(lvl.plucker)) << "no tool came";
  }
  // The button whose turn it is never says "not yet".
  lvl.notYetSound->stop();
  d.h.tap(next->position());
  EXPECT_FALSE(lvl.notYetSound->isPlaying());
}

TEST(ToolGuidance, EachFinishedToolsButtonShowsItIsDone) {
  CareLevelDriver d;
  for (int b = 0; b < kToolCount; ++b) EXPECT_FALSE(doneMarkShown(d.button(b)));
  d.doNails();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(doneMarkShown(d.button(kPlucker)));
  for (int b = kSpray; b < kToolCount; ++b) EXPECT_FALSE(doneMarkShown(d.button(b))) << b;
  d.doSpray();
  d.doSponge();
  d.doEar();
  if (HasFatalFailure()) return;
  EXPECT_FALSE(doneMarkShown(d.button(kThermometer)));
  d.doThermometer();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(d.until([&] { return pulsing(d.lvl().NextBtn); }, 6.0));
  for (int b = 0; b < kToolCount; ++b) EXPECT_TRUE(doneMarkShown(d.button(b))) << b;
}

}  // namespace
}  // namespace kc::test
