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
    tweens().request(TweenRequest::moveTo(target, {6, 0, 0}, 1.0f)
                         .ease(EaseType::easeInOutSine)
                         .onComplete(handler("doneWith", &o).with(2)));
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
  // The running one, and a second one that differs from it in one field.
  auto first = [](SceneObject& o, Vec3 end = {6, 0, 0}, float duration = 1.0f) {
    return TweenRequest::moveTo(o, end, duration)
        .ease(EaseType::linear)
        .onComplete(handler("done"));
  };
  struct Variant {
    const char* field;
    std::function<TweenRequest(SceneObject&)> make;
  };
  const Variant variants[] = {
      {"end",
       [&](SceneObject& o) {
         return first(o, {6, 1, 0});
       }},
      {"kind (move from)",
       [](SceneObject& o) {
         return TweenRequest::moveFrom(o, {6, 0, 0}, 1.0f)
             .ease(EaseType::linear)
             .onComplete(handler("done"));
       }},
      {"duration",
       [&](SceneObject& o) {
         return first(o, {6, 0, 0}, 1.5f);
       }},
      {"delay", [&](SceneObject& o) { return first(o).delay(0.1f); }},
      {"ease", [&](SceneObject& o) { return first(o).ease(EaseType::easeInQuad); }},
      {"loop", [&](SceneObject& o) { return first(o).loop(LoopType::pingPong); }},
      {"local", [&](SceneObject& o) { return first(o).local(true); }},
      {"completion name", [&](SceneObject& o) { return first(o).onComplete(handler("doneWith")); }},
      {"completion parameter",
       [&](SceneObject& o) { return first(o).onComplete(handler("done").with(1)); }},
      {"no completion", [&](SceneObject& o) { return first(o).onComplete(std::nullopt); }},
  };
  for (const auto& v : variants) {
    SCOPED_TRACE(v.field);
    SceneObject& o = object("o", {0, 0, 0});
    HandlerLog& log = logOn(o);
    tweens().request(first(o));
    frames(1 + 30);
    const TweenRequest b = v.make(o);
    tweens().request(b);
    frames(1 + 6);  // b begins (after its delay, if it has one) and a goes at once
    EXPECT_EQ(tweens().countOn(o), 1);
    frames(30);  // a would have ended by now; b, one second or more long, has not
    EXPECT_TRUE(log.calls.empty());
    frames(100);
    EXPECT_EQ(log.calls.empty(), !b.fields().onComplete);  // b ran to its end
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
  later.delay(0.25f);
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
    r.onComplete(handler("done"));
    return r;
  };
  tweens().request(withDone(linearMove(o, {1, 0, 0}, 0.5f)));
  tweens().request(withDone(TweenRequest::scaleTo(o, {2, 2, 2}, 0.5f).ease(EaseType::linear)));
  tweens().request(withDone(TweenRequest::rotateTo(o, {0, 0, 90}, 0.5f).ease(EaseType::linear)));
  tweens().request(withDone(TweenRequest::punchPosition(o, {0, 1, 0}, 0.5f)));
  for (float to : {10.0f, 20.0f}) {
    tweens().request(withDone(TweenRequest::value(o, 0, to, 0.5f).onUpdate(handler("changed"))));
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
