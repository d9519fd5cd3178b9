// Rotate, scale and value shortcuts.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "helpers_fixture.h"

namespace kc::helpers_test {
namespace {

using HelperTurns = HelpersTest;
using HelperScales = HelpersTest;
using HelperValues = HelpersTest;

// Smallest signed difference between two angles in degrees.
float angleDiff(float a, float b) {
  // fmod keeps the sign of a - b and leaves a value between -360 and 360, so one correction by a
  // full turn is enough. For 0 and 359 it gives -359, then 1; for 270 and 10 it gives 260, then
  // -100.
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Runs the three overloads through one table: without a handler, with a handler that takes no
// value, and with one that receives a number. The motion must be the same for all three; the
// receiver's record tells them apart.
TEST_F(HelperTurns, RotateToTakesTheStartMarkersRotationAndEndsOnTheEndMarkers) {
  struct Case {
    const char* name;
    std::function<void(SceneObject*, SceneObject*, SceneObject*, SceneObject*)> call;
    // Set when the handler is called with a value; plainCompletion covers the handler without one.
    // With neither, the receiver must not hear "arrived".
    std::optional<float> param;
    bool plainCompletion = false;
  };
  const Case cases[] = {
      {"plain", [](auto o, auto s, auto e, auto) { EM::RotateTo(o, s, e, 0.5f); }, std::nullopt},
      {"handler", [](auto o, auto s, auto e, auto r) { EM::RotateTo(o, s, e, 0.5f, r, "arrived"); },
       std::nullopt, true},
      {"param",
       [](auto o, auto s, auto e, auto r) { EM::RotateTo(o, s, e, 0.5f, r, "arrivedWith", 2); },
       2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* obj = object("obj");
    obj->setActive(false);
    SceneObject* start = object("start");
    start->setEuler({0, 0, 40});
    SceneObject* end = object("end");
    end->setEuler({0, 0, 100});
    SceneObject* receiverObj = object("receiver");
    Receiver& receiver = receiverOn(receiverObj);

    c.call(obj, start, end, receiverObj);
    EXPECT_FALSE(obj->activeSelf());  // rotations never switch on
    // No frame has run yet, so the start rotation must be applied by the call itself, even on an
    // inactive object.
    EXPECT_NEAR(obj->euler().z, 40.0f, 1e-3f);
    obj->setActive(true);
    // Moving the end marker now must not matter: the turn still has to finish at 100, not 300.
    end->setEuler({0, 0, 300});  // read at the call
    // One frame lets the tween begin, then 15 of the 30 frames that make up 0.5 seconds bring it
    // halfway. The same split into a first frame and running frames is used in the tests below.
    frames(1 + 15);
    // No curve given: the facility's easeOutExpo.
    EXPECT_NEAR(obj->euler().z, ease(EaseType::easeOutExpo, 40, 100, 0.5f), 1e-2f);
    frames(15);
    EXPECT_NEAR(obj->euler().z, 100.0f, 1e-3f);
    if (c.param) {
      // The size is asserted first because the next line indexes the list; it also rules out a
      // second completion call.
      ASSERT_EQ(receiver.calls.size(), 1u);
      EXPECT_EQ(receiver.calls[0].value, *c.param);
    } else {
      EXPECT_EQ(receiver.count("arrived"), c.plainCompletion ? 1 : 0);
    }
  }
}

// From 30 to 270 the direct difference is 240, so the short way is 120 degrees downwards through
// 0. The test follows each frame, since the end angle alone would not tell which way the object
// turned.
TEST_F(HelperTurns, RotateToZKeepsTheStartsXAndYAndTurnsTheShortWay) {
  SceneObject* obj = object("obj");
  SceneObject* start = object("start");
  start->setEuler({0, 0, 30});
  EM::RotateToZ(obj, start, 270, 0.5f);
  EXPECT_NEAR(obj->euler().z, 30.0f, 1e-3f);
  frames(1);
  // Starts at the marker's z so that the first running frame is compared too.
  float previous = 30;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    float now = obj->euler().z;
    // From 30 down through 0 to 270 (-90): never through 150.
    EXPECT_LE(angleDiff(now, previous), 1e-3f) << "frame " << i;
    // The readings jump from near 0 to near 360 on the way, so the permitted arc is two pieces: up
    // to 30, and from 270 upwards. The small margins allow for float rounding.
    EXPECT_TRUE(now <= 30.001f || now >= 269.999f) << now;
    previous = now;
  }
  EXPECT_NEAR(angleDiff(obj->euler().z, 270), 0.0f, 1e-3f);

  // A start marker tilted about x keeps its tilt: only z is the given angle.
  SceneObject* tilted = object("tilted");
  tilted->setEuler({20, 0, 10});
  SceneObject* other = object("other");
  EM::RotateToZ(other, tilted, 50, 0.5f);
  frames(1 + 30);
  expectNear(other->euler(), {20, 0, 50}, 1e-3f);
}

TEST_F(HelperScales, ScaleToIsLinearOnLocalScaleAndLeavesTheActiveFlagAlone) {
  struct Case {
    const char* name;
    std::function<void(SceneObject*, SceneObject*)> call;
    // A looping tween has to be still there after its first pass, while a single run has to be
    // gone; this field selects the check.
    LoopType loop;
    std::optional<float> param;
    bool plainCompletion = false;
  };
  const Case cases[] = {
      {"scaleTo", [](auto o, auto) { EM::scaleTo(o, 3, 5, 1, 0.5f); }, LoopType::none,
       std::nullopt},
      {"scaleTo+handler", [](auto o, auto r) { EM::scaleTo(o, 3, 5, 1, 0.5f, r, "arrived"); },
       LoopType::none, std::nullopt, true},
      {"scaleTo+param", [](auto o, auto r) { EM::scaleTo(o, 3, 5, 1, 0.5f, r, "arrivedWith", 9); },
       LoopType::none, 9.0f},
      {"scaleToLoop", [](auto o, auto) { EM::scaleToLoop(o, 3, 5, 1, 0.5f); }, LoopType::pingPong,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* parent = object("parent");
    // The doubled parent separates local from world scale: reaching 3 in world terms would leave a
    // local 1.5.
    parent->setLocalScale({2, 2, 2});
    SceneObject* obj = object("obj", {}, parent);
    SceneObject* receiverObj = object("receiver");
    Receiver& receiver = receiverOn(receiverObj);
    obj->setActive(false);
    c.call(obj, receiverObj);
    EXPECT_FALSE(obj->activeSelf());
    obj->setActive(true);
    frames(1 + 15);
    // Halfway from the default scale of 1 on a linear curve: (1 + 3) / 2 = 2, (1 + 5) / 2 = 3, and
    // z stays at 1.
    expectNear(obj->localScale(), {2, 3, 1});
    frames(15);
    EXPECT_EQ(obj->localScale(), (Vec3{3, 5, 1}));
    EXPECT_EQ(tweensOn(obj), c.loop == LoopType::none ? 0 : 1);
    if (c.loop == LoopType::pingPong) {
      // Another 15 frames bring the ping-pong halfway back, to about the same scale as on the way
      // out. The wider tolerance leaves room for the frame at which it turns.
      frames(15);
      expectNear(obj->localScale(), {2, 3, 1}, 0.1f);  // on its way back
    }
    if (c.param) {
      ASSERT_EQ(receiver.calls.size(), 1u);
      EXPECT_EQ(receiver.calls[0].value, *c.param);
    } else {
      EXPECT_EQ(receiver.count("arrived"), c.plainCompletion ? 1 : 0);
    }
    // The ping-pong does not end by itself, so it is stopped before the test leaves the case.
    h->tweens().stop(*obj);
  }
}

TEST_F(HelperScales, PopUpSwitchesOnAtTheStartScaleAndSpringsExactlyOntoTheEnd) {
  struct Case {
    const char* name;
    std::function<void(SceneObject*, SceneObject*)> call;
    std::optional<float> param;
    bool plainCompletion = false;
  };
  const Case cases[] = {
      {"plain", [](auto o, auto) { EM::popUp(o, 0, 1, 0.5f); }, std::nullopt},
      {"handler", [](auto o, auto r) { EM::popUp(o, 0, 1, 0.5f, r, "arrived"); }, std::nullopt,
       true},
      {"param", [](auto o, auto r) { EM::popUp(o, 0, 1, 0.5f, r, "arrivedWith", 1); }, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* obj = object("obj");
    obj->setActive(false);
    // A scale that is neither start nor end shows that the call writes the start scale at once,
    // before a frame has run.
    obj->setLocalScale({4, 4, 4});
    SceneObject* receiverObj = object("receiver");
    Receiver& receiver = receiverOn(receiverObj);
    c.call(obj, receiverObj);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(obj->localScale(), (Vec3{0, 0, 0}));
    frames(1);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
      frames(1);
      // The end scale says nothing about an overshoot, so the largest x seen on the way is kept
      // and checked after the loop.
      peak = std::max(peak, obj->localScale().x);
      // One number drives all three axes, so each is compared with the curve. After pass i the
      // tween has run i + 1 of its 30 frames; i = 14 is the halfway point.
      for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(obj->localScale()[a], ease(EaseType::spring, 0, 1, (i + 1) / 30.0f), 1e-4f);
    }
    EXPECT_GT(peak, 1.0f);  // the overshoot
    EXPECT_EQ(obj->localScale(), (Vec3{1, 1, 1}));
    if (c.param) {
      ASSERT_EQ(receiver.calls.size(), 1u);
      EXPECT_EQ(receiver.calls[0].value, *c.param);
    } else {
      EXPECT_EQ(receiver.count("arrived"), c.plainCompletion ? 1 : 0);
    }
  }
}

// The object's own x scale becomes the target for all axes: (2, 3, 1) is set to zero by the call
// and ends as (2, 2, 2), so unequal scales are not restored.
TEST_F(HelperScales, DreamShowGrowsFromNothingToItsXScaleWithAnOvershoot) {
  SceneObject* obj = object("obj");
  obj->setLocalScale({2, 3, 1});
  obj->setActive(false);
  EM::DreamShow(obj);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(obj->localScale(), (Vec3{0, 0, 0}));
  frames(1);
  float peak = 0;
  for (int i = 1; i <= 60; ++i) {
    frames(1);
    peak = std::max(peak, obj->localScale().x);
    // Frame 30 of 60 is the halfway point. y is read because its former scale was 3: a curve
    // towards 3 instead of 2 would give another value here.
    if (i == 30) {
      EXPECT_NEAR(obj->localScale().y, ease(EaseType::easeOutBack, 0, 2, 0.5f), 1e-4f);
    }
  }
  EXPECT_GT(peak, 2.0f);
  EXPECT_EQ(obj->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(HelperScales, DreamHideShrinksToNothingAfterASwellAndStaysOn) {
  SceneObject* obj = object("obj");
  obj->setLocalScale({2, 2, 2});
  // Hiding has to switch an inactive object on first, so that the shrinking is seen, and it does
  // not switch it off at the end.
  obj->setActive(false);
  EM::DreamHide(obj);
  EXPECT_TRUE(obj->activeSelf());
  frames(1);
  float peak = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    peak = std::max(peak, obj->localScale().x);
  }
  EXPECT_GT(peak, 2.0f);  // easeInBack swells first
  EXPECT_EQ(obj->localScale(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(obj->activeSelf());
}

// Covers both overloads. The receiver records calls in order, so the end of its list shows that
// the final value comes before the completion.
TEST_F(HelperValues, ValueUpdateFeedsTheReceiverEveryFrameThenTheEndThenTheCompletion) {
  for (bool withCompletion : {true, false}) {
    SCOPED_TRACE(withCompletion ? "with completion" : "update only");
    SceneObject* carrier = object("carrier");
    SceneObject* receiverObj = object("receiver");
    Receiver& receiver = receiverOn(receiverObj);
    if (withCompletion)
      EM::ValueUpdate(carrier, 10, 20, 0.5f, receiverObj, "valueNow", "arrived");
    else
      EM::ValueUpdate(carrier, 10, 20, 0.5f, receiverObj, "valueNow");
    beginAndRun(0.5f);
    // Extra frames after the end would bring out a late update or a second completion.
    frames(5);
    // Three calls are needed at least, so that n - 2 is a valid index and there is an update
    // before the last two entries.
    ASSERT_GE(receiver.calls.size(), 3u);
    EXPECT_NEAR(receiver.calls[0].value, 10.0f, 0.5f);
    // Entries are counted from the back, since the test does not fix how many updates a run
    // delivers.
    const std::size_t n = receiver.calls.size();
    if (withCompletion) {
      EXPECT_EQ(receiver.calls[n - 1].op, "arrived");
      EXPECT_EQ(receiver.calls[n - 2].op, "valueNow");
      EXPECT_EQ(receiver.calls[n - 2].value, 20.0f);
      EXPECT_EQ(receiver.count("arrived"), 1);
    } else {
      EXPECT_EQ(receiver.calls[n - 1].op, "valueNow");
      EXPECT_EQ(receiver.calls[n - 1].value, 20.0f);
    }
    // Linear and rising.
    for (std::size_t i = 1; i < receiver.calls.size(); ++i) {
      // Skips the completion entry, which carries no step of the value. It comes last, so the
      // entry before an update is itself an update.
      if (receiver.calls[i].op == "valueNow") {
        EXPECT_GE(receiver.calls[i].value, receiver.calls[i - 1].value);
      }
    }
    EXPECT_EQ(tweensOn(carrier), 0);
  }
}

// A missing receiver has to be caught before a tween is put on the carrier: the one error names
// the argument, and no tween is left behind.
TEST_F(HelperValues, ValueUpdateWithoutReceiverIsLoggedAndRunsNothing) {
  SceneObject* carrier = object("carrier");
  LogCapture log(h->log());
  EM::ValueUpdate(carrier, 0, 1, 0.5f, nullptr, "valueNow", "arrived");
  EXPECT_EQ(log.errors(), 1);
  EXPECT_TRUE(log.contains("ScriptRef"));
  EXPECT_EQ(tweensOn(carrier), 0);
}

}  // namespace
}  // namespace kc::helpers_test
