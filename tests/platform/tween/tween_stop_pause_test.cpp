// Stop and pause act on every tween of one object, and on nothing else.

#include "tween_fixture.h"

namespace kc::tween_test {
namespace {

using StopPauseTest = TweenTest;

// Both objects have tweens in flight when stop(o) is called. The child's move needs 60 frames
// after it begins and has done 30 by then, so the 60 frames that follow let it finish, while
// anything wrongly left on o would show up as a changed position or scale.
TEST_F(StopPauseTest, StopRemovesEveryTweenOfTheObjectButNotOfItsChildren) {
  SceneObject& o = object("o", {0, 0, 0});
  SceneObject& child = object("child", {0, 0, 0}, &o);
  HandlerLog& log = logOn(o);
  // Takes the request by value, so the temporaries from linearMove and scaleTo can be given a
  // completion handler and handed back.
  auto withDone = [](TweenRequest r) {
    r.onComplete(handler("done"));
    return r;
  };
  tweens().request(withDone(linearMove(o, {6, 0, 0}, 1.0f)));
  tweens().request(withDone(TweenRequest::scaleTo(o, {2, 2, 2}, 1.0f).ease(EaseType::linear)));
  TweenRequest childMove = linearMove(child, {0, 3, 0}, 1.0f);
  // A local move keeps the expected end at y = 3 in the parent's space, whatever o's own move and
  // scaling have done to the child's place in the world.
  childMove.local(true);
  // The child reports to o, whose log is the one counted. The single "done" at the end therefore
  // also shows that stopping o's tweens leaves o able to receive handlers.
  childMove.onComplete(handler("done", &o));
  tweens().request(childMove);
  frames(1 + 30);
  // Lasts 0.1 s, or 6 frames, so had stop() missed the queued request it would have begun and
  // ended well within the 60 frames below.
  TweenRequest queued = withDone(linearMove(o, {9, 9, 0}, 0.1f));  // not begun yet
  tweens().request(queued);
  Vec3 where = o.position();
  Vec3 size = o.localScale();

  tweens().stop(o);
  EXPECT_EQ(tweens().countOn(o), 0);
  EXPECT_EQ(tweens().countOn(child), 1);
  frames(60);
  EXPECT_EQ(o.position(), where);  // left where the tweens had it
  EXPECT_EQ(o.localScale(), size);
  EXPECT_EQ(log.count("done"), 1);  // only the child's completion
  EXPECT_NEAR(child.localPosition().y, 3.0f, 1e-5f);
}

TEST_F(StopPauseTest, APausedTweenResumesWhereItStopped) {
  SceneObject& o = object("o", {0, 0, 0});
  HandlerLog& log = logOn(o);
  TweenRequest r = linearMove(o, {6, 0, 0}, 1.0f);
  r.onComplete(handler("done"));
  tweens().request(r);
  // One frame begins the tween at its start position and 15 of its 60 frames follow: 6 * 15 / 60 =
  // 1.5.
  frames(1 + 15);
  tweens().pause(o);
  Vec3 held = o.position();
  EXPECT_NEAR(held.x, 1.5f, 1e-5f);
  frames(100);
  EXPECT_EQ(o.position(), held);
  // A paused tween still counts as being on its object; stop() is what brings the count to 0.
  EXPECT_EQ(tweens().countOn(o), 1);
  tweens().resume(o);
  frames(15);  // the same progress as without the pause
  EXPECT_NEAR(o.position().x, 3.0f, 1e-5f);
  // 15 + 15 + 29 = 59 of the 60 frames, so completion is still one frame away. The 100 paused
  // frames must add nothing to that sum.
  frames(29);
  EXPECT_EQ(log.count("done"), 0);
  frames(1);
  EXPECT_EQ(log.count("done"), 1);
  EXPECT_EQ(o.position().x, 6.0f);
}

TEST_F(StopPauseTest, APausedLoopingScaleStaysAtTheScaleOfThatInstant) {
  SceneObject& o = object("o");
  TweenRequest r = TweenRequest::scaleTo(o, {1.2f, 1.2f, 1}, 0.5f).ease(EaseType::easeInOutSine);
  r.loop(LoopType::pingPong);
  tweens().request(r);
  // One frame to begin, 30 to grow for 0.5 s, then 7 of the 30 that shrink it again.
  frames(1 + 30 + 7);  // on the way back
  tweens().pause(o);
  Vec3 held = o.localScale();
  EXPECT_GT(held.x, 1.0f);
  EXPECT_LT(held.x, 1.2f);
  // Checked on every frame because a loop that ran on would pass through the same scale again
  // after a full cycle of 60 frames, which a single later check could mistake for a pause.
  for (int k = 0; k < 90; ++k) {
    frames(1);
    ASSERT_EQ(o.localScale(), held);
  }
  tweens().resume(o);
  frames(1);
  EXPECT_LT(o.localScale().x, held.x);  // goes on shrinking
}

TEST_F(StopPauseTest, ATweenPausedInItsDelayKeepsTheRestOfIt) {
  SceneObject& o = object("o", {0, 0, 0});
  TweenRequest r = linearMove(o, {6, 0, 0}, 1.0f);
  r.delay(0.5f);  // 30 frames after it arrives
  tweens().request(r);
  // The first frame takes the request in and the next 10 use up a third of the delay, leaving 20
  // frames: the 19 and the 1 after resume.
  frames(1 + 10);
  tweens().pause(o);
  frames(120);
  tweens().resume(o);
  frames(19);
  frames(1);  // the last of the delay: begins here
  EXPECT_EQ(o.position().x, 0.0f);
  frames(1);
  EXPECT_NEAR(o.position().x, 6.0f / 60, 1e-5f);
}

TEST_F(StopPauseTest, PauseAndResumeTouchOnlyThatObject) {
  SceneObject& a = object("a", {0, 0, 0});
  SceneObject& b = object("b", {0, 0, 0});
  tweens().request(linearMove(a, {6, 0, 0}, 1.0f));
  tweens().request(linearMove(b, {6, 0, 0}, 1.0f));
  // The pause has to hold for a request that is still queued. After resume the tween needs its
  // beginning frame like any other, hence 1 + 30 frames for half of the way.
  tweens().pause(a);  // before it even began
  frames(1 + 30);
  EXPECT_EQ(a.position().x, 0.0f);
  EXPECT_NEAR(b.position().x, 3.0f, 1e-5f);
  tweens().resume(a);
  frames(1 + 30);
  EXPECT_NEAR(a.position().x, 3.0f, 1e-5f);
}

TEST_F(StopPauseTest, DestroyedObjectsLoseTheirTweensAndTheirHandlers) {
  SceneObject& o = object("o", {0, 0, 0});
  SceneObject* receiver = h->createObject("receiver");
  HandlerLog& log = logOn(o);
  // The receiver can handle "done" too, so its destruction is what keeps the completion from
  // arriving.
  logOn(*receiver);
  SceneObject* doomed = h->createObject("doomed");
  TweenRequest toReceiver = linearMove(o, {1, 0, 0}, 0.5f);
  toReceiver.onComplete(handler("done", receiver));
  tweens().request(toReceiver);
  tweens().request(TweenRequest::scaleTo(*doomed, {3, 3, 3}, 0.5f).ease(EaseType::linear));
  TweenRequest toSelf = TweenRequest::scaleTo(o, {2, 2, 2}, 0.5f).ease(EaseType::linear);
  toSelf.onComplete(handler("done"));
  tweens().request(toSelf);
  frames(10);
  receiver->destroy();
  doomed->destroy();
  frames(1);
  EXPECT_EQ(tweens().running(), 2u);  // o's two
  frames(30);
  EXPECT_EQ(o.position().x, 1.0f);  // the tween ran on...
  EXPECT_EQ(log.count("done"), 1);  // ...its own completion arrived, the lost one was skipped
  EXPECT_EQ(tweens().running(), 0u);
}

TEST_F(StopPauseTest, RequestsFromHandlersBeginOnALaterFrame) {
  // Chains a second move when the first ends, from inside the tween step.
  class Chain : public Component {
   public:
    void done() {
      doneFrame = engine().frameCount();
      engine().tweens().request(
          TweenRequest::moveTo(object(), {0, 5, 0}, 0.5f).ease(EaseType::linear));
    }
    // Starts at a value no frame count takes, so a handler that was not called fails the
    // comparison with frame().
    long long doneFrame = -1;
    static void describe(TypeBuilder<Chain>& t) { t.op("done", &Chain::done); }
  };
  h->registry().add<Chain>("TweenTestChain");
  SceneObject& o = object("o", {0, 0, 0});
  Chain* chain = o.add<Chain>();
  TweenRequest r = linearMove(o, {5, 0, 0}, 0.5f);
  r.onComplete(handler("done"));
  tweens().request(r);
  frames(1 + 30);
  EXPECT_EQ(chain->doneFrame, frame());
  EXPECT_EQ(tweens().countOn(o), 1);  // the chained one, queued
  // The start is read when the tween begins, not when it was requested, and the beginning frame
  // itself does not move the object.
  frames(1);                          // begins from (5, 0, 0)
  EXPECT_EQ(o.position(), (Vec3{5, 0, 0}));
  frames(30);
  EXPECT_NEAR(o.position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(o.position().y, 5.0f, 1e-5f);
}

}  // namespace
}  // namespace kc::tween_test
