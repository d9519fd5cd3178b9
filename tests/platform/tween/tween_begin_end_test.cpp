// Begin, advance and end of a tween; move from; turning the short way; refused requests.

#include "platform/app/log.h"
#include "tween_fixture.h"

namespace kc::tween_test {
namespace {

// Hands over one request from its onFrame, the way game code does mid-frame.
class RequestOnFrame : public Component {
 public:
  // Filled by the test between frames and emptied by the next onFrame, which makes the request go
  // out exactly once.
  std::optional<TweenRequest> pending;
  void onFrame() override {
    if (!pending) return;
    engine().tweens().request(*pending);
    // Without this the same request would be sent again on every later frame.
    pending.reset();
  }
  static void describe(TypeBuilder<RequestOnFrame>&) {}
};

using BeginTest = TweenTest;

// Follows one request frame by frame: the asker is started, the request is made, the tween begins
// and reads its start, and only the frame after that moves the object.
TEST_F(BeginTest, BeginsOnALaterFrameAndReadsItsStartThen) {
  SceneObject& o = object("o", {0, 0, 0});
  auto* asker = o.add<RequestOnFrame>();
  frames(1);  // the asker is started
  asker->pending = linearMove(o, {6, 0, 0}, 1.0f);
  frames(1);  // requested in this frame, before the tween step: nothing moves yet
  EXPECT_EQ(o.position(), (Vec3{0, 0, 0}));
  // A request that has not begun yet already counts.
  EXPECT_EQ(tweens().countOn(o), 1);

  o.setPosition({3, 0, 0});  // after the request, before the begin
  frames(1);                 // begins: the start is read now
  EXPECT_EQ(o.position(), (Vec3{3, 0, 0}));
  // The tween writes start plus progress, not a step on top of the current position, so the next
  // frame overwrites this.
  o.setPosition({-9, 0, 0});  // too late to change the start
  frames(1);
  // Start 3 and end 6 leave 3 units for 60 frames, so the first step ends at 3.05. A start read at
  // the request would give 0.1 instead.
  EXPECT_NEAR(o.position().x, 3.0f + 3.0f / 60.0f, 1e-5f);
}

// Compares 20 frames with the curve itself, in world and local space and at half speed.
TEST_F(BeginTest, AdvancesAlongTheCurveWithGameTime) {
  struct Case {
    EaseType ease;
    bool local;
    float timeScale;
  };
  const Case cases[] = {{EaseType::easeInCubic, false, 1.0f},
                        {EaseType::easeOutBounce, true, 1.0f},
                        {EaseType::linear, false, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(easeName(c.ease));
    // The parent's offset and scale keep the two spaces apart: local (1, 1, 0) is world (12, 2,
    // 0), so a tween working in the wrong space fails at once.
    SceneObject& parent = object("parent", {10, 0, 0});
    parent.setLocalScale({2, 2, 2});
    SceneObject& o = object("o", {}, &parent);
    o.setLocalPosition({1, 1, 0});
    Vec3 start = c.local ? o.localPosition() : o.position();
    Vec3 end{-3, 5, 2};
    h->setTimeScale(c.timeScale);
    tweens().request(TweenRequest::moveTo(o, end, 2.0f).ease(c.ease).local(c.local));
    frames(1);  // begins
    for (int k = 1; k <= 20; ++k) {
      frames(1);
      // Scaled time passed, divided by the duration of 2 s. At k = 20 and half speed that is 20 /
      // 60 * 0.5 / 2 = 0.083, and x has gone from 12 to 10.75.
      float p = k * (1.0f / 60.0f) * c.timeScale / 2.0f;
      Vec3 now = c.local ? o.localPosition() : o.position();
      for (int a = 0; a < 3; ++a) EXPECT_NEAR(now[a], ease(c.ease, start[a], end[a], p), 2e-5f);
    }
    // The engine is shared by all cases, so the time scale must be put back. The tween is stopped
    // because its 2 s are far from over.
    h->setTimeScale(1.0f);
    tweens().stop(o);
  }
}

TEST_F(BeginTest, EndsExactlyThenSendsItsCompletionAndGoes) {
  SceneObject& o = object("o");
  HandlerLog& log = logOn(o);
  const Vec3 end{0.1f, 0.7f, -0.3f};  // values a blend rarely lands on exactly
  TweenRequest r = TweenRequest::scaleTo(o, end, 0.5f).ease(EaseType::easeOutQuad);
  r.onComplete(handler("done"));
  tweens().request(r);
  frames(1);  // begins
  // 0.5 s take 30 steps after the begin, so 29 steps stop just short of the end.
  frames(29);
  EXPECT_NE(o.localScale(), end);
  EXPECT_EQ(log.count("done"), 0);
  frames(1);  // p reaches 1
  EXPECT_EQ(o.localScale(), end);
  // The completion comes in the very frame that reaches the end, and the tween is already gone
  // when that frame is over.
  EXPECT_EQ(log.framesOf("done"), std::vector<long long>{frame()});
  EXPECT_EQ(tweens().countOn(o), 0);
  frames(5);
  EXPECT_EQ(log.count("done"), 1);
}

// Neither duration nor curve is given. Half way, easeOutExpo has covered 0.96875 of the distance,
// so x is 7.75 where a linear run would show 4.
TEST_F(BeginTest, DefaultsAreOneSecondAndEaseOutExpo) {
  SceneObject& o = object("o", {0, 0, 0});
  tweens().request(TweenRequest::moveTo(o, {8, 0, 0}));
  frames(1 + 30);
  EXPECT_NEAR(o.position().x, ease(EaseType::easeOutExpo, 0, 8, 0.5f), 1e-5f);
  frames(30);
  EXPECT_EQ(o.position().x, 8.0f);
}

// The parent is turned by 90 degrees so that world and local positions differ, and both spaces are
// tried.
TEST_F(BeginTest, MoveFromPlacesAtOnceAndBringsTheObjectBack) {
  SceneObject& parent = object("parent", {4, 0, 0});
  parent.setEuler({0, 0, 90});
  for (bool local : {false, true}) {
    SceneObject& o = object("o", {1, 2, 0}, &parent);
    // Must be read before the request, because the request itself already moves the object.
    Vec3 home = local ? o.localPosition() : o.position();
    tweens().request(
        TweenRequest::moveFrom(o, {5, 5, 0}, 0.5f).ease(EaseType::easeInCubic).local(local));
    Vec3 placed = local ? o.localPosition() : o.position();
    EXPECT_NEAR(placed.x, 5.0f, 1e-5f);  // at once, within the call
    EXPECT_NEAR(placed.y, 5.0f, 1e-5f);
    frames(1 + 30);
    Vec3 back = local ? o.localPosition() : o.position();
    EXPECT_NEAR(back.x, home.x, 1e-5f);
    EXPECT_NEAR(back.y, home.y, 1e-5f);
    EXPECT_EQ(tweens().countOn(o), 0);
  }
}

// The turn column is the signed shorter way. From 30 to 270 is 240 degrees up but only 120 down,
// so half way the angle is 30 - 60 = -30, which reads as 330.
TEST_F(BeginTest, RotationTurnsEveryAxisTheShortWay) {
  struct Case {
    float from, to, turn;
  };
  const Case cases[] = {{30, 270, -120}, {350, 10, 20}, {200, 10, 170}, {10, 100, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    SceneObject& o = object("o");
    o.setEuler({0, 0, c.from});
    tweens().request(TweenRequest::rotateTo(o, {0, 0, c.to}, 1.0f).ease(EaseType::linear));
    frames(1 + 30);  // half way
    // std::fmod keeps the sign of its first argument, so 360 is added first to bring the result
    // into the range from 0 up to 360.
    float half = std::fmod(c.from + c.turn / 2 + 360.0f, 360.0f);
    EXPECT_NEAR(o.euler().z, half, 1e-3f);
    frames(30);
    EXPECT_NEAR(o.euler().z, std::fmod(c.to, 360.0f), 1e-3f);
  }
}

// The parent adds 45 degrees, so a local end of 40 reads as 85 in the world.
TEST_F(BeginTest, LocalRotationTurnsTheLocalAngles) {
  SceneObject& parent = object("parent");
  parent.setEuler({0, 0, 45});
  SceneObject& o = object("o", {}, &parent);
  o.setLocalEuler({0, 0, 10});
  tweens().request(TweenRequest::rotateTo(o, {0, 0, 40}, 0.5f).ease(EaseType::linear).local());
  frames(1 + 30);
  EXPECT_NEAR(o.localEuler().z, 40.0f, 1e-3f);
  EXPECT_NEAR(o.euler().z, 85.0f, 1e-3f);
}

// Every refusal must log exactly one error, leave the object where it is and start nothing.
TEST_F(BeginTest, RequestsWithAMissingFieldAreRefused) {
  SceneObject& o = object("o", {1, 1, 0});
  struct Case {
    const char* what;
    TweenRequest request;
  };
  // A refused move-from must not place the object either.
  auto base = [&] { return TweenRequest::moveFrom(o, {5, 5, 0}, 0.5f).ease(EaseType::linear); };
  // Complete except for the update handler, which a value tween cannot do without.
  auto value = [&] { return TweenRequest::value(o, 0, 1, 0.5f); };
  const std::vector<Case> cases = {
      {"no target", TweenRequest()},
      {"completion without a name", base().onComplete(handler(""))},
      {"completion without its receiver", base().onComplete(TweenHandler::on(nullptr, "done"))},
      {"value without an update handler", value()},
      {"update handler without a name", value().onUpdate(handler(""))},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case, so the count covers this one request only.
    LogCapture log(h->log());
    tweens().request(c.request);
    EXPECT_EQ(log.errors(), 1) << log.text();
    EXPECT_EQ(o.position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(tweens().running(), 0u);
  }
  // Longer than the 31 frames an accepted request would need, so nothing is still waiting to run.
  frames(40);
  EXPECT_EQ(o.position(), (Vec3{1, 1, 0}));
}

}  // namespace
}  // namespace kc::tween_test
