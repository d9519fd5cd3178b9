// Handlers called by name, and value tweens feeding their update handler.

#include "tween_fixture.h"

namespace kc::tween_test {
namespace {

using HandlerTest = TweenTest;

// A second receiver type with an operation of the same name.
class OtherLog : public Component {
 public:
  std::vector<float> got;
  void doneWith(float v) { got.push_back(v); }
  static void describe(TypeBuilder<OtherLog>& t) { t.op("doneWith", &OtherLog::doneWith); }
};

// The receiver carries two component types that share an operation name, and both must be called.
// The parameter is handed over as an int and has to arrive as 7.0f.
TEST_F(HandlerTest, AnIntegerParameterArrivesAsTheSameFloatOnEveryComponentWithThatOperation) {
  // The fixture registers only HandlerLog, so this type is registered here before it is added.
  h->registry().add<OtherLog>("TweenTestOtherLog");
  SceneObject& o = object("o");
  SceneObject& receiver = object("receiver");
  HandlerLog& log = logOn(receiver);
  OtherLog* other = receiver.add<OtherLog>();
  const int seven = 7;
  tweens().request(TweenRequest::scaleTo(o, {2, 2, 2}, 0.25f)
                       .ease(EaseType::linear)
                       .onComplete(handler("doneWith", &receiver).with(seven)));
  // One frame to begin and 15 steps for 0.25 s.
  frames(1 + 15);
  // Stops the test if the call did not come, since the next lines index into the list.
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_EQ(log.calls[0].op, "doneWith");
  EXPECT_EQ(log.calls[0].value, 7.0f);
  EXPECT_EQ(other->got, std::vector<float>{7.0f});
}

// Two tweens run side by side, one with a known operation name and one with an unknown name. The
// unknown one must still reach its end scale, with no handler called.
TEST_F(HandlerTest, ACompletionWithoutReceiverGoesToTheTargetAndAnUnknownNameDoesNothing) {
  SceneObject& o = object("o");
  HandlerLog& log = logOn(o);
  TweenRequest known = TweenRequest::scaleTo(o, {2, 2, 2}, 0.25f).ease(EaseType::linear);
  known.onComplete(handler("done"));
  tweens().request(known);
  SceneObject& quiet = object("quiet");
  HandlerLog& quietLog = logOn(quiet);
  TweenRequest unknown = TweenRequest::scaleTo(quiet, {2, 2, 2}, 0.25f).ease(EaseType::linear);
  unknown.onComplete(handler("noSuchOperation"));
  tweens().request(unknown);
  frames(1 + 15);
  EXPECT_EQ(log.count("done"), 1);
  EXPECT_TRUE(quietLog.calls.empty());
  EXPECT_EQ(quiet.localScale(), (Vec3{2, 2, 2}));
}

// Fixes the whole sequence for 30 steps: 29 values on the way, the exact end value, then the
// completion, which makes 31 calls.
TEST_F(HandlerTest, AValueTweenSendsEveryFrameThenTheEndOnceMoreThenItsCompletion) {
  SceneObject& o = object("o");
  SceneObject& receiver = object("receiver");
  HandlerLog& log = logOn(receiver);
  tweens().request(TweenRequest::value(o, 10, 20.3f, 0.5f)  // linear unless told otherwise
                       .onUpdate(handler("changed", &receiver))
                       .onComplete(handler("done", &receiver)));
  frames(1);  // begins
  // The beginning frame sends no value, not even the start number.
  EXPECT_TRUE(log.calls.empty());
  frames(30);
  ASSERT_EQ(log.calls.size(), 31u);
  for (int k = 0; k < 29; ++k) {
    EXPECT_EQ(log.calls[k].op, "changed");
    // Call k comes after k + 1 steps, so the first value is 10 + 10.3 / 30 = 10.343 and not 10.
    EXPECT_NEAR(log.calls[k].value, 10.0f + 10.3f * (k + 1) / 30.0f, 1e-4f) << k;
    EXPECT_EQ(log.calls[k].frame, log.calls[0].frame + k);  // one per frame
  }
  EXPECT_EQ(log.calls[29].op, "changed");
  // Compared exactly, because the end number itself must arrive and not a blend that comes close
  // to it.
  EXPECT_EQ(log.calls[29].value, 20.3f);  // exactly the end number
  EXPECT_EQ(log.calls[30].op, "done");
  EXPECT_EQ(log.calls[30].frame, log.calls[29].frame);
  EXPECT_EQ(tweens().countOn(o), 0);
}

// Runs downwards, from 1 to -1. After 20 of 60 steps easeOutCubic stands at 1 - (2/3)^3 = 0.704,
// so the last value is about -0.407.
TEST_F(HandlerTest, AValueTweenFollowsItsCurve) {
  SceneObject& o = object("o");
  HandlerLog& log = logOn(o);
  tweens().request(TweenRequest::value(o, 1, -1, 1.0f)
                       .ease(EaseType::easeOutCubic)
                       .onUpdate(handler("changed")));
  frames(1 + 20);
  ASSERT_EQ(log.calls.size(), 20u);
  EXPECT_NEAR(log.calls.back().value, ease(EaseType::easeOutCubic, 1, -1, 20.0f / 60), 1e-5f);
}

using PunchTest = TweenTest;

// Checks every frame against a sine that fades out. The y scale must swing clearly to both sides
// of 2 before it comes to rest.
TEST_F(PunchTest, AScalePunchShakesAroundTheStartScaleAndSettlesOnIt) {
  SceneObject& o = object("o");
  o.setLocalScale({1, 2, 1});
  TweenRequest r = TweenRequest::punchScale(o, {0.1f, 0.4f, 0}, 1.0f);
  r.ease(EaseType::easeInCubic);  // ignored: a punch always punches
  tweens().request(r);
  frames(1);
  // Both begin at the resting y scale and widen as the shake passes through them.
  float lowest = 2, highest = 2;
  for (int k = 1; k < 60; ++k) {
    frames(1);
    float p = k / 60.0f;
    // The fade halves with every tenth of the duration, and one swing takes 0.3 of it. At p = 0.1
    // this is 0.5 * sin(120 degrees) = 0.433, so y is 2.173.
    float shake = std::exp2(-10 * p) * std::sin(2 * 3.14159265f * p / 0.3f);
    ASSERT_NEAR(o.localScale().x, 1 + 0.1f * shake, 1e-5f) << k;
    ASSERT_NEAR(o.localScale().y, 2 + 0.4f * shake, 1e-5f) << k;
    ASSERT_EQ(o.localScale().z, 1.0f);  // an axis with no amount stays put
    lowest = std::min(lowest, o.localScale().y);
    highest = std::max(highest, o.localScale().y);
  }
  // The largest upward swing comes early, about 2.25 near k = 4. The lowest point is about 1.91
  // near k = 12, already weakened by the fade.
  EXPECT_GT(highest, 2.2f);
  EXPECT_LT(lowest, 1.95f);
  frames(1);
  // Exact equality: no remainder of the shake may stay in the scale.
  EXPECT_EQ(o.localScale(), (Vec3{1, 2, 1}));
  EXPECT_EQ(tweens().countOn(o), 0);
}

// Shows two rules at once: the direction is fixed when the punch begins, and the punch only adds
// its own offset to wherever the object is.
TEST_F(PunchTest, APositionPunchMovesAlongTheObjectsAxesAtItsBeginAndAddsToOtherMotion) {
  SceneObject& o = object("o", {2, 0, 0});
  o.setEuler({0, 0, 90});  // its own y axis points along world -x
  tweens().request(TweenRequest::punchPosition(o, {0, 0.5f, 0}, 1.0f));
  frames(1);              // begins: the axes are taken now
  o.setEuler({0, 0, 0});  // turning afterwards does not change the punch's direction
  // The sum of the steps this test makes itself, which the expected position must include.
  Vec3 drift{};
  for (int k = 1; k < 60; ++k) {
    frames(1);
    float p = k / 60.0f;
    float offset = 0.5f * std::exp2(-10 * p) * std::sin(2 * 3.14159265f * p / 0.3f);
    // The amount lies on the object's own y axis, which pointed along world -x at the begin, hence
    // the minus. At k = 6 the offset is 0.217 and x is 1.783.
    ASSERT_NEAR(o.position().x, 2 - offset + drift.x, 1e-4f) << k;
    ASSERT_NEAR(o.position().y, drift.y, 1e-4f) << k;
    // Someone else moves the object too; the punch does not undo it.
    Vec3 step{0, 0.01f, 0};
    // Made after the frame and its checks, so it first shows up in the expected position of the
    // next round.
    o.setPosition(o.position() + step);
    drift += step;
  }
  // The last step takes the offset back to zero, so x returns to 2 while y keeps the 59 steps of
  // 0.01.
  frames(1);
  EXPECT_NEAR(o.position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(o.position().y, drift.y, 1e-5f);
  EXPECT_EQ(tweens().countOn(o), 0);
}

}  // namespace
}  // namespace kc::tween_test
