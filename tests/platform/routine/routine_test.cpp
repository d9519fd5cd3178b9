/*
 * Starts coroutines on a component and checks when they resume and what ends them. Timer keeps the
 * record: steps counts the turns of an endless loop, woke holds engine times. Tests start a
 * routine, advance the harness by frames or seconds, then read those or the scheduler's counts.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "platform/routine/routine_scheduler.h"

namespace kc::test {
namespace {

class Timer : public Component {
 public:
  std::vector<double> woke;
  int steps = 0;
  // Gives tick the name that startRoutine("tick") looks up.
  static void describe(TypeBuilder<Timer>& t) { t.routine("tick", &Timer::tick); }
  Routine waitHalf() {
    co_await wait(0.5f);
    woke.push_back(engine().time());
  }
  Routine tick() {
    for (;;) {
      ++steps;
      co_await nextFrame();
    }
  }
  Routine chain(int n) {
    woke.push_back(engine().time());
    co_await wait(0.25f);
    // The successor starts under the same name while this routine is still running, and must not
    // be lost when this one ends.
    if (n > 0) startRoutine(chain(n - 1), "chain");
  }
};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    h->registry().add<Timer>("Timer");
    o = h->createObject("o");
    t = o->add<Timer>();
  }
  Harness h;
  SceneObject* o = nullptr;
  Timer* t = nullptr;
};

TEST_F(Routines, AWaitResumesOnTheFirstFrameAtOrAfterItsTime) {
  t->startRoutine(t->waitHalf());
  // 0.5 s is 30 frames of 1/60 s; sums of 1/60 drift, which must not cost a frame.
  h.frames(29);
  EXPECT_TRUE(t->woke.empty());
  h.frames(1);
  ASSERT_EQ(t->woke.size(), 1u);
  EXPECT_NEAR(t->woke[0], 0.5, 1e-6);
}

TEST_F(Routines, RunsToItsFirstWaitWhenStartedAndFramesStepOnePerFrame) {
  t->startRoutine("tick");
  EXPECT_EQ(t->steps, 1);
  h.frames(3);
  // One step at the start plus one for each of 3 frames.
  EXPECT_EQ(t->steps, 4);
  t->stopRoutine("tick");
  h.frames(3);
  EXPECT_EQ(t->steps, 4);
}

TEST_F(Routines, StopByNameEndsOnlyThatName) {
  t->startRoutine(t->tick(), "a");
  t->startRoutine(t->waitHalf(), "b");
  t->stopRoutine("a");
  // Long enough for b's 0.5 s wait to end.
  h.seconds(0.6);
  EXPECT_EQ(t->steps, 1);
  EXPECT_EQ(t->woke.size(), 1u);
}

TEST_F(Routines, EndWithTheirObjectDeactivatedOrDestroyed) {
  t->startRoutine(t->tick(), "tick");
  o->setActive(false);
  h.frames(3);
  EXPECT_EQ(t->steps, 1);
  EXPECT_EQ(h->routines().countOf(*t), 0);
  o->setActive(true);
  t->startRoutine(t->tick(), "tick");
  o->destroy();
  h.frames(2);
  EXPECT_EQ(h->routines().running(), 0u);
}

TEST_F(Routines, ARoutineStartingItsSuccessorKeepsTheRhythm) {
  t->startRoutine(t->chain(3), "chain");
  // chain(3) records at 0, 0.25, 0.5 and 0.75 s; the last wait ends at 1 s.
  h.seconds(1.2);
  ASSERT_EQ(t->woke.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(t->woke[i], 0.25 * static_cast<double>(i), 1e-6);
}

}  // namespace
}  // namespace kc::test
