// One tween per kind on an object: a repeat is dropped, a different one replaces.

#include <functional>

#include "tween_fixture.h"

namespace kc::tween_test {
namespace {

using KindRuleTest = TweenTest;

TEST_F(KindRuleTest, ARepeatedIdenticalRequestIsIgnored) {
  SceneObject& o = object("o", {0, 0, 0});
  SceneObject& alone = object("alone", {0, 0, 0});  // the same tween, requested once
  HandlerLog& log = logOn(o);
  auto request = [&](SceneObject& target) {
    TweenRequest r = TweenRequest::moveTo(target, {6, 0, 0}, 1.0f, EaseType::easeInOutSine);
    r.onComplete = handler("doneWith", &o);
    r.onComplete->param = 2;
    tweens().request(r);
  };
  request(o);
  request(alone);
  frames(20);
  request(o);  // begins on the next frame, finds its twin running and is dropped
  for (int k = 0; k < 50; ++k) {
    frames(1);
    ASSERT_EQ(o.position(), alone.position()) << "frame " << k;
  }
  EXPECT_EQ(tweens().countOn(o), 0);
  EXPECT_EQ(log.count("doneWith"), 2);  // o's own run and alone's run; none from the repeat
}

TEST_F(KindRuleTest, ADifferentRequestReplacesTheRunningOneWithoutItsCompletion) {
  const TweenRequest first = [] {
    TweenRequest r;
    r.kind = TweenKind::MoveTo;
    r.end = {6, 0, 0};
    r.duration = 1.0f;
    r.ease = EaseType::linear;
    r.onComplete = handler("done");
    return r;
  }();
  struct Variant {
    const char* field;
    std::function<void(TweenRequest&)> change;
  };
  const Variant variants[] = {
      {"end", [](TweenRequest& r) { r.end.y = 1; }},
      {"kind (move from)", [](TweenRequest& r) { r.kind = TweenKind::MoveFrom; }},
      {"duration", [](TweenRequest& r) { r.duration = 1.5f; }},
      {"delay", [](TweenRequest& r) { r.delay = 0.1f; }},
      {"ease", [](TweenRequest& r) { r.ease = EaseType::easeInQuad; }},
      {"loop", [](TweenRequest& r) { r.loop = LoopType::pingPong; }},
      {"local", [](TweenRequest& r) { r.local = true; }},
      {"completion name", [](TweenRequest& r) { r.onComplete->name = "doneWith"; }},
      {"completion parameter", [](TweenRequest& r) { r.onComplete->param = 1; }},
      {"no completion", [](TweenRequest& r) { r.onComplete.reset(); }},
  };
  for (const auto& v : variants) {
    SCOPED_TRACE(v.field);
    SceneObject& o = object("o", {0, 0, 0});
    HandlerLog& log = logOn(o);
    TweenRequest a = first;
    a.target = &o;
    tweens().request(a);
    frames(1 + 30);
    TweenRequest b = a;
    v.change(b);
    tweens().request(b);
    frames(1 + 6);  // b begins (after its delay, if it has one) and a goes at once
    EXPECT_EQ(tweens().countOn(o), 1);
    frames(30);  // a would have ended by now; b, one second or more long, has not
    EXPECT_TRUE(log.calls.empty());
    frames(100);
    EXPECT_EQ(log.calls.empty(), !b.onComplete);  // b ran to its end
    tweens().stop(o);
  }
}

TEST_F(KindRuleTest, TheReplacementStartsFromWhereTheRunningOneLeftTheObject) {
  SceneObject& o = object("o", {0, 0, 0});
  tweens().request(linearMove(o, {6, 0, 0}, 1.0f));
  frames(1 + 30);
  tweens().request(linearMove(o, {3, 4, 0}, 0.5f));
  frames(1);  // begins from wherever the first one has the object; the first is gone
  Vec3 start = o.position();
  EXPECT_GT(start.x, 2.9f);
  frames(15);
  EXPECT_NEAR(o.position().x, start.x + (3.0f - start.x) * 0.5f, 1e-5f);
  EXPECT_NEAR(o.position().y, 2.0f, 1e-5f);
  frames(15);
  EXPECT_EQ(o.position(), (Vec3{3, 4, 0}));
}

TEST_F(KindRuleTest, ADelayedRequestReplacesOnlyWhenItBegins) {
  SceneObject& o = object("o", {0, 0, 0});
  tweens().request(linearMove(o, {6, 0, 0}, 1.0f));
  frames(1);
  TweenRequest later = linearMove(o, {0, 6, 0}, 0.5f);
  later.delay = 0.25f;
  tweens().request(later);
  frames(15);  // the first keeps running through the second's delay
  EXPECT_NEAR(o.position().x, 6.0f * 15 / 60, 1e-5f);
  EXPECT_EQ(tweens().countOn(o), 2);
  frames(1);  // the second begins and replaces the first
  EXPECT_EQ(tweens().countOn(o), 1);
  Vec3 at = o.position();
  frames(15);  // only the second one moves the object now
  EXPECT_NEAR(o.position().x, at.x * 0.5f, 1e-5f);
  EXPECT_NEAR(o.position().y, 3.0f, 1e-5f);
  frames(15);
  EXPECT_EQ(o.position(), (Vec3{0, 6, 0}));
}

TEST_F(KindRuleTest, DifferentKindsRunSideBySideAndValueTweensTakeNoPart) {
  SceneObject& o = object("o", {0, 0, 0});
  HandlerLog& log = logOn(o);
  auto withDone = [](TweenRequest r) {
    r.onComplete = handler("done");
    return r;
  };
  tweens().request(withDone(linearMove(o, {1, 0, 0}, 0.5f)));
  tweens().request(withDone(TweenRequest::scaleTo(o, {2, 2, 2}, 0.5f, EaseType::linear)));
  TweenRequest turn = withDone(TweenRequest::moveTo(o, {0, 0, 90}, 0.5f, EaseType::linear));
  turn.kind = TweenKind::RotateTo;
  tweens().request(turn);
  tweens().request(withDone(TweenRequest::punchPosition(o, {0, 1, 0}, 0.5f)));
  for (float to : {10.0f, 20.0f}) {
    TweenRequest v;
    v.target = &o;
    v.kind = TweenKind::Value;
    v.fromValue = 0;
    v.toValue = to;
    v.duration = 0.5f;
    v.onUpdate = handler("changed");
    tweens().request(withDone(v));
  }
  frames(2);
  EXPECT_EQ(tweens().countOn(o), 6);
  frames(30);
  EXPECT_EQ(log.count("done"), 6);
  EXPECT_NEAR(o.position().x, 1.0f, 1e-5f);
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 2}));
  EXPECT_NEAR(o.euler().z, 90.0f, 1e-3f);
}

TEST_F(KindRuleTest, PunchPositionAndPunchScaleAreKindsOfTheirOwn) {
  SceneObject& o = object("o");
  tweens().request(TweenRequest::punchScale(o, {0.1f, 0.4f, 0}, 1.0f));
  tweens().request(TweenRequest::punchPosition(o, {0, 0.5f, 0}, 1.0f));
  frames(2);
  EXPECT_EQ(tweens().countOn(o), 2);
  tweens().request(TweenRequest::punchScale(o, {0.2f, 0.2f, 0}, 1.0f));
  frames(1);
  EXPECT_EQ(tweens().countOn(o), 2);  // the new scale punch replaced the old one
}

}  // namespace
}  // namespace kc::tween_test
