// Move shortcuts: start placement at once, end read at the call, curve, loop
// mode and completion of the one request each hands over.

#include <cmath>
#include <functional>
#include <optional>

#include "helpers_fixture.h"

namespace kc::helpers_test {
namespace {

using HelperMoves = HelpersTest;

// Runs the move helpers on objects made in code and compares position, active flag, tween count
// and received handlers at chosen frames. The larger groups are tables in which a lambda makes the
// call, so overloads with different arguments go through the same checks. A move uses one frame to
// begin and then its duration in whole frames: for 0.5 s, the checks after 1 + 15 frames see the
// middle and those 15 frames later the end. The receiver usually sits on an object of its own, so
// its notes hold only what the completion sent.
struct MarkerCase {
  const char* name;
  // obj, start marker, end marker, receiver
  std::function<void(SceneObject*, SceneObject*, SceneObject*, SceneObject*)> call;
  EaseType ease;
  LoopType loop;
  // A value here means that arrivedWith is expected with it. Without one, plainCompletion chooses
  // between a single arrived and no handler at all.
  std::optional<float> param;    // the completion's argument; none: no completion
  bool plainCompletion = false;  // a completion without parameter
};

const float kTime = 0.5f;  // 30 frames

// The marker-to-marker family: switched on, placed on the start marker, glides to
// where the end marker was at the call.
TEST_F(HelperMoves, MarkerToMarkerMembersPlaceAtOnceAndGlideToTheEndReadAtTheCall) {
  const MarkerCase cases[] = {
      {"arrowhandAnim", [](auto o, auto s, auto e, auto) { EM::arrowhandAnim(o, s, e, kTime); },
       EaseType::linear, LoopType::loop, std::nullopt},
      {"moveTo", [](auto o, auto s, auto e, auto) { EM::moveTo(o, s, e, kTime); }, EaseType::linear,
       LoopType::none, std::nullopt},
      {"moveTo+handler",
       [](auto o, auto s, auto e, auto r) { EM::moveTo(o, s, e, kTime, r, "arrived"); },
       EaseType::linear, LoopType::none, std::nullopt, true},
      {"moveTo+param",
       [](auto o, auto s, auto e, auto r) { EM::moveTo(o, s, e, kTime, r, "arrivedWith", -4); },
       EaseType::linear, LoopType::none, -4.0f},
      {"moveToLoop", [](auto o, auto s, auto e, auto) { EM::moveToLoop(o, s, e, kTime); },
       EaseType::linear, LoopType::pingPong, std::nullopt},
      {"moveToEffect",
       [](auto o, auto s, auto e, auto) {
         EM::moveToEffect(o, s, e, EaseType::easeInCubic, kTime);
       },
       EaseType::easeInCubic, LoopType::none, std::nullopt},
      {"moveToEffect+handler",
       [](auto o, auto s, auto e, auto r) {
         EM::moveToEffect(o, s, e, EaseType::easeOutQuad, kTime, r, "arrived");
       },
       EaseType::easeOutQuad, LoopType::none, std::nullopt, true},
      {"moveToEffect+param",
       [](auto o, auto s, auto e, auto r) {
         EM::moveToEffect(o, s, e, EaseType::easeInOutSine, kTime, r, "arrivedWith", 12);
       },
       EaseType::easeInOutSine, LoopType::none, 12.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Away from both markers and switched off, so being placed and being switched on both show as
    // changes made by the call.
    SceneObject* obj = object("obj", {9, 9, 9});
    obj->setActive(false);
    SceneObject* start = object("start", {1, 2, 3});
    SceneObject* end = object("end", {5, 6, 3});
    SceneObject* receiverObj = object("receiver");
    Receiver& receiver = receiverOn(receiverObj);
    // Kept as values because the markers themselves are moved away after the call.
    const Vec3 from{1, 2, 3}, to{5, 6, 3};

    c.call(obj, start, end, receiverObj);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(obj->position(), from);
    end->setPosition({-50, -50, -50});  // too late: the end was read at the call
    start->setPosition({70, 70, 70});

    // One frame to begin and 15 of the 30, so the curve is read at 0.5. With the linear curve, x
    // goes from 1 to 5 and stands at 3.
    frames(1 + 15);
    for (int a = 0; a < 3; ++a)
      EXPECT_NEAR(obj->position()[a], ease(c.ease, from[a], to[a], 0.5f), 1e-4f);
    frames(15);  // the first pass ends
    if (c.loop == LoopType::loop) {
      // Only the loop mode jumps at the end of a pass. The other two stand exactly on the end
      // here, which is what tells pingPong from loop.
      EXPECT_EQ(obj->position(), from);  // jumped back for the next pass
    } else {
      EXPECT_EQ(obj->position(), to);
    }
    // A single move has ended and left the count; an endless one stays as one request, however
    // many passes it makes.
    EXPECT_EQ(tweensOn(obj), c.loop == LoopType::none ? 0 : 1);
    if (c.loop == LoopType::pingPong) {
      // Half of the way back from 5 to 1 is x = 3, and the bounds 2 and 4 leave a margin around
      // it.
      frames(15);  // on its way back
      EXPECT_LT(obj->position().x, 4.0f);
      EXPECT_GT(obj->position().x, 2.0f);
    }

    if (c.param) {
      // The size is asserted before calls[0] is read, and 1 also rules out a second completion or
      // another handler.
      ASSERT_EQ(receiver.calls.size(), 1u);
      EXPECT_EQ(receiver.calls[0].op, "arrivedWith");
      EXPECT_EQ(receiver.calls[0].value, *c.param);
    } else if (c.plainCompletion) {
      EXPECT_EQ(receiver.count("arrived"), 1);
      EXPECT_EQ(receiver.calls.size(), 1u);
    } else {
      EXPECT_TRUE(receiver.calls.empty());
    }
    // The cases share one engine, so an endless tween left here would go on running through the
    // cases after it.
    h->tweens().stop(*obj);
  }
}

TEST_F(HelperMoves, MovesToAPointLeaveTheActiveFlagAlone) {
  struct Case {
    const char* name;
    std::function<void(SceneObject*, SceneObject*, SceneObject*)> call;
    Vec3 end;
    bool completion;
  };
  const Case cases[] = {
      {"Position",
       [](auto o, auto s, auto) {
         EM::moveTo(o, s, Vec3{4, -2, 1}, kTime);
       },
       {4, -2, 1},
       false},
      {"Position+handler",
       [](auto o, auto s, auto r) {
         EM::moveTo(o, s, Vec3{4, -2, 1}, kTime, r, "arrived");
       },
       {4, -2, 1},
       true},
      // The start marker stands at (3, 4, 5): the end is (3 + 1, 4 + 2, 0).
      {"addX addY", [](auto o, auto s, auto) { EM::moveTo(o, s, 1, 2, kTime); }, {4, 6, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* obj = object("obj", {-1, -1, -1});
    obj->setActive(false);
    SceneObject* start = object("start", {3, 4, 5});
    SceneObject* receiverObj = object("receiver");
    Receiver& receiver = receiverOn(receiverObj);

    c.call(obj, start, receiverObj);
    // Unlike the marker-to-marker form, these overloads place the object on the start marker
    // without switching it on.
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->position(), (Vec3{3, 4, 5}));
    obj->setActive(true);  // tweens run on active objects
    frames(1 + 15);
    // The glide is linear, so half time is half way: from (3, 4, 5) to (4, -2, 1) that is (3.5, 1,
    // 3).
    expectNear(obj->position(), (Vec3{3, 4, 5}) + (c.end - Vec3{3, 4, 5}) * 0.5f);
    frames(15);
    EXPECT_EQ(obj->position(), c.end);
    EXPECT_EQ(receiver.count("arrived"), c.completion ? 1 : 0);
  }
}

TEST_F(HelperMoves, ResetObjPosGlidesFromWhereItIsInAThirdOfASecond) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hide after" : "stay");
    SceneObject* obj = object("obj", {2, 0, 0});
    EM::resetObjPos(obj, {-1, 3, 0}, hide);
    // There is no start marker: the glide begins at the object's own position, so the call itself
    // must not move it.
    EXPECT_EQ(obj->position(), (Vec3{2, 0, 0}));
    // The whole glide is 18 frames, 0.3 s. After the starting frame, 9 of them are half: x from 2
    // to -1 stands at 0.5, y from 0 to 3 at 1.5.
    frames(1 + 9);
    expectNear(obj->position(), {0.5f, 1.5f, 0});
    // 17 of the 18 frames are done, so the object must still be showing even when it is to be
    // hidden.
    frames(8);
    EXPECT_TRUE(obj->activeSelf());
    // The 18th frame both lands the object on its target and hides it, with no frame between the
    // two.
    frames(1);
    EXPECT_EQ(obj->position(), (Vec3{-1, 3, 0}));
    EXPECT_EQ(obj->activeSelf(), !hide);
  }
}

TEST_F(HelperMoves, ResetObjPosDoesNotHideWhenAnotherMoveReplacesIt) {
  SceneObject* obj = object("obj", {2, 0, 0});
  SceneObject* start = object("start", {0, 0, 0});
  EM::resetObjPos(obj, {-1, 3, 0}, true);
  frames(5);
  // This form leaves the active flag alone, so the flag checked below depends only on whether the
  // first request still hides the object.
  EM::moveTo(obj, start, Vec3{8, 0, 0}, 0.2f);
  // The new move needs 1 + 12 frames, and the first had 14 of its 19 left. 30 outlast both, so a
  // hide left over from the first would have shown by now.
  frames(30);
  EXPECT_EQ(obj->position(), (Vec3{8, 0, 0}));
  EXPECT_TRUE(obj->activeSelf());
}

TEST_F(HelperMoves, MoveFromMembersJumpDuringTheCallAndComeHome) {
  struct Case {
    const char* name;
    // obj, start marker, end marker, receiver
    std::function<void(SceneObject*, SceneObject*, SceneObject*, SceneObject*)> call;
    Vec3 jumpTo;
    EaseType ease;
    std::optional<float> param;
    bool plainCompletion = false;
  };
  // Two different points, so the position right after the call tells which marker the helper
  // jumped to.
  const Vec3 s{-3, 1, 0}, e{5, 0, 0};
  const Case cases[] = {
      {"moveFromEffect",
       [](auto o, auto st, auto, auto) {
         EM::moveFromEffect(o, st, EaseType::easeOutCubic, kTime);
       },
       s, EaseType::easeOutCubic, std::nullopt},
      {"moveFromEffect+handler",
       [](auto o, auto st, auto, auto r) {
         EM::moveFromEffect(o, st, EaseType::linear, kTime, r, "arrived");
       },
       s, EaseType::linear, std::nullopt, true},
      {"moveFromEffect+param",
       [](auto o, auto st, auto, auto r) {
         EM::moveFromEffect(o, st, EaseType::linear, kTime, r, "arrivedWith", 3);
       },
       s, EaseType::linear, 3.0f},
      // The home move jumps to the end marker and never reads the start marker.
      {"moveToEffectHome",
       [](auto o, auto st, auto en, auto r) {
         EM::moveToEffectHome(o, st, en, EaseType::easeInQuad, kTime, r, "arrivedWith", 7);
       },
       e, EaseType::easeInQuad, 7.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The position at the call is the home: the helper has to note it before it jumps, as the
    // glide ends there. Home is the origin here, which is why the curve below runs from jumpTo to
    // 0.
    SceneObject* obj = object("obj", {0, 0, 0});
    obj->setActive(false);
    SceneObject* start = object("start", s);
    SceneObject* end = object("end", e);
    SceneObject* receiverObj = object("receiver");
    Receiver& receiver = receiverOn(receiverObj);

    c.call(obj, start, end, receiverObj);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(obj->position(), c.jumpTo);
    frames(1 + 15);
    // Each axis is checked on its own against the curve: with the linear one, x from -3 to 0
    // stands at -1.5.
    for (int a = 0; a < 3; ++a)
      EXPECT_NEAR(obj->position()[a], ease(c.ease, c.jumpTo[a], 0, 0.5f), 1e-4f);
    frames(15);
    EXPECT_EQ(obj->position(), (Vec3{0, 0, 0}));
    if (c.param) {
      ASSERT_EQ(receiver.calls.size(), 1u);
      EXPECT_EQ(receiver.calls[0].op, "arrivedWith");
      EXPECT_EQ(receiver.calls[0].value, *c.param);  // 7 arrives as 7.0
    } else {
      EXPECT_EQ(receiver.count("arrived"), c.plainCompletion ? 1 : 0);
    }
  }
}

TEST_F(HelperMoves, AMoveToEffectHomeWithoutStartMarkerStillRuns) {
  SceneObject* obj = object("obj", {0, 0, 0});
  SceneObject* end = object("end", {5, 0, 0});
  SceneObject* receiverObj = object("receiver");
  Receiver& receiver = receiverOn(receiverObj);
  // The start marker may be null here because the jump goes to the end marker. In moveFromEffect
  // the start marker is the place jumped to, and a null one is an error, as the table below shows.
  EM::moveToEffectHome(obj, nullptr, end, EaseType::linear, kTime, receiverObj, "arrivedWith", 7);
  EXPECT_EQ(obj->position(), (Vec3{5, 0, 0}));
  // Comes to 1 + 30 frames: 0.5 * 60 + 0.5 is 30.5, cut to 30.
  beginAndRun(kTime);
  EXPECT_EQ(obj->position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(receiver.count("arrivedWith"), 1);
}

TEST_F(HelperMoves, AMissingObjectIsLoggedAndNothingIsHandedOverButEarlierStepsStay) {
  struct Case {
    const char* name;
    std::function<void(SceneObject*, SceneObject*, SceneObject*)> call;  // obj, start, end
    const char* argument;
    // Together these tell how far the call got. The steps go in the order obj, switch on, start
    // marker, placement, end marker, receiver, so a missing start leaves the object on but not
    // moved, and a missing end leaves it on and placed.
    bool switchedOn, placed;
  };
  const Case cases[] = {
      {"no obj", [](auto, auto s, auto e) { EM::moveTo(nullptr, s, e, kTime); }, "obj", false,
       false},
      {"no start",
       [](auto o, auto, auto e) { EM::moveToEffect(o, nullptr, e, EaseType::linear, kTime); },
       "startPosObj", true, false},
      {"no end", [](auto o, auto s, auto) { EM::arrowhandAnim(o, s, nullptr, kTime); }, "endPosObj",
       true, true},
      {"no receiver",
       [](auto o, auto s, auto e) { EM::moveTo(o, s, e, kTime, nullptr, "arrived", 1); },
       "ScriptRef", true, true},
      {"no from",
       [](auto o, auto, auto) { EM::moveFromEffect(o, nullptr, EaseType::linear, kTime); },
       "startPosObj", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* obj = object("obj", {9, 9, 9});
    obj->setActive(false);
    SceneObject* start = object("start", {1, 1, 1});
    SceneObject* end = object("end", {2, 2, 2});
    // A new capture for each case, so the count of one error starts afresh.
    LogCapture log(h->log());
    // In the first case the lambda passes null in place of obj, so the real object has to come out
    // untouched.
    c.call(obj, start, end);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains(c.argument)) << log.text();
    EXPECT_EQ(obj->activeSelf(), c.switchedOn);
    EXPECT_EQ(obj->position(), c.placed ? (Vec3{1, 1, 1}) : (Vec3{9, 9, 9}));
    // With a missing receiver both markers are good and the object is placed, yet the whole move
    // is refused, not just its completion.
    EXPECT_EQ(tweensOn(obj), 0);
  }
}

TEST_F(HelperMoves, AnEmptyHandlerNameIsRefusedByTheFacilityAndNoTweenRuns) {
  SceneObject* obj = object("obj");
  SceneObject* start = object("start", {1, 0, 0});
  SceneObject* end = object("end", {2, 0, 0});
  LogCapture log(h->log());
  // The object is its own receiver, so no argument is null as in the table above. The refusal
  // comes when the request is handed over, after the object has been placed.
  EM::moveTo(obj, start, end, kTime, obj, "");
  EXPECT_EQ(log.errors(), 1);
  EXPECT_EQ(tweensOn(obj), 0);
  EXPECT_EQ(obj->position(), (Vec3{1, 0, 0}));  // the placement before stays done
}

}  // namespace
}  // namespace kc::helpers_test
