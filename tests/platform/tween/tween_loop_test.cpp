// Looping tweens: loop jumps back, ping-pong turns round, both wait the delay
// before every pass and send their completion after every pass.

#include "tween_fixture.h"

namespace kc::tween_test {
namespace {

using LoopTest = TweenTest;

TEST_F(LoopTest, LoopJumpsBackAndWaitsTheDelayBeforeEveryPass) {
  SceneObject& o = object("o");
  HandlerLog& log = logOn(o);
  o.setLocalScale({1, 1, 1});
  TweenRequest r = TweenRequest::scaleTo(o, {3, 3, 3}, 0.5f).ease(EaseType::linear);
  r.loop(LoopType::loop);
  r.delay(0.25f);
  r.onComplete(handler("done"));
  tweens().request(r);
  const long long requested = frame();

  frames(15);  // arrives, then waits its 0.25 s
  EXPECT_EQ(o.localScale().x, 1.0f);
  frames(1 + 14);  // begins, then 14 of its 30 frames
  EXPECT_NEAR(o.localScale().x, 1.0f + 2.0f * 14 / 30, 1e-5f);
  frames(16);  // the pass ends: exactly at the end, completion, then back to the start
  EXPECT_EQ(log.framesOf("done"), std::vector<long long>{requested + 46});
  EXPECT_EQ(o.localScale().x, 1.0f);
  frames(15);  // the delay again: it stays at the start
  EXPECT_EQ(o.localScale().x, 1.0f);
  frames(3 * 45);
  EXPECT_EQ(log.framesOf("done"), (std::vector<long long>{requested + 46, requested + 91,
                                                          requested + 136, requested + 181}));
  EXPECT_EQ(tweens().countOn(o), 1);  // never ends by itself
}

TEST_F(LoopTest, PingPongRunsBackAndForth) {
  SceneObject& o = object("o", {0, 0, 0});
  HandlerLog& log = logOn(o);
  TweenRequest r = TweenRequest::moveTo(o, {4, 0, 0}, 0.5f).ease(EaseType::easeInQuad);
  r.loop(LoopType::pingPong);
  r.onComplete(handler("done"));
  tweens().request(r);
  frames(1 + 30);
  EXPECT_EQ(o.position().x, 4.0f);
  EXPECT_EQ(log.count("done"), 1);
  frames(10);  // on the way back the curve runs backwards
  EXPECT_NEAR(o.position().x, ease(EaseType::easeInQuad, 0, 4, 20.0f / 30), 1e-5f);
  frames(20);
  EXPECT_EQ(o.position().x, 0.0f);
  EXPECT_EQ(log.count("done"), 2);
  frames(30);
  EXPECT_EQ(o.position().x, 4.0f);
  EXPECT_EQ(log.count("done"), 3);
}

TEST_F(LoopTest, PingPongWaitsTheDelayAtEachTurn) {
  SceneObject& o = object("o", {0, 0, 0});
  TweenRequest r = linearMove(o, {1, 0, 0}, 0.5f);
  r.loop(LoopType::pingPong);
  r.delay(0.5f);
  tweens().request(r);
  frames(1 + 30);  // arrives and waits
  EXPECT_EQ(o.position().x, 0.0f);
  frames(30);  // the first pass
  EXPECT_EQ(o.position().x, 1.0f);
  frames(30);  // waits at the far end
  EXPECT_EQ(o.position().x, 1.0f);
  frames(15);
  EXPECT_NEAR(o.position().x, 0.5f, 1e-5f);
  frames(15);
  EXPECT_EQ(o.position().x, 0.0f);
}

TEST_F(LoopTest, ACompletionHandlerCanStopItsLoopingTween) {
  // A handler that stops the tween it came from: nothing more runs, nothing jumps back.
  class StopOnDone : public Component {
   public:
    void done() { engine().tweens().stop(object()); }
    static void describe(TypeBuilder<StopOnDone>& t) { t.op("done", &StopOnDone::done); }
  };
  h->registry().add<StopOnDone>("TweenTestStopOnDone");
  SceneObject& o = object("o");
  o.add<StopOnDone>();
  TweenRequest r = TweenRequest::scaleTo(o, {2, 2, 2}, 0.5f).ease(EaseType::linear);
  r.loop(LoopType::loop);
  r.onComplete(handler("done"));
  tweens().request(r);
  frames(1 + 30);
  EXPECT_EQ(tweens().countOn(o), 0);
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 2}));
}

}  // namespace
}  // namespace kc::tween_test
