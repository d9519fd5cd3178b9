#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/input/input.h"
#include "platform/physics/contact_probe.h"
#include "platform/sdl/sdl_window.h"
#include "render_fixture.h"

namespace kc::test {
namespace {

// Events are pushed into SDL's queue as the system would deliver them.
class WindowEvents : public testing::Test {
 protected:
  void SetUp() override {
    // Has to come before open(), because SDL reads the driver name when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions o;
    o.width = 400;
    o.height = 200;
    o.hidden = true;
    std::string error;
    if (!window_.open(o, contentDir(), error)) GTEST_SKIP() << error;
    // Opening a window can queue events of its own; dropping them leaves the first pump() with
    // just what the test pushed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    h_.engine().setScreenSize(window_.pixelSize());
  }
  void push(SDL_Event e) { SDL_PushEvent(&e); }
  // Positions are window pixels counted from the top left. SDL_TOUCH_MOUSEID as `which` marks a
  // mouse event that SDL made from a touch.
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  // Positions are fractions of the window, from 0 to 1, counted from the top left.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    push(e);
  }
  void windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
  }
  bool pump() { return window_.pumpEvents(h_.engine()); }
  Input& input() { return h_.engine().input(); }
  void nextFrame() { h_.frames(1); }

  // Declared before window_, which is built from it.
  Log log_;
  SdlWindow window_{log_};
  Harness h_;
};

TEST_F(WindowEvents, MousePressMoveAndReleaseWithTheOriginAtTheBottomLeft) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  EXPECT_TRUE(pump());
  EXPECT_TRUE(input().pointerWentDown());
  // A mouse position means the middle of its pixel: 100 becomes 100.5, and y is flipped to 200 -
  // 50.5 = 149.5.
  EXPECT_NEAR(input().pointerScreen().x, 100.5, 1e-3);
  EXPECT_NEAR(input().pointerScreen().y, 200 - 50.5, 1e-3);
  nextFrame();

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 300;
  move.motion.y = 190;
  push(move);
  mouse(SDL_MOUSEBUTTONUP, 300, 190);
  pump();
  EXPECT_TRUE(input().pointerWentUp());
  EXPECT_NEAR(input().pointerScreen().y, 9.5, 1e-3);
}

TEST_F(WindowEvents, AFingerPointsAndItsMouseCopiesAreIgnored) {
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID);
  pump();
  EXPECT_TRUE(input().pointerWentDown());
  EXPECT_NEAR(input().pointerScreen().x, 100, 1e-3);
  EXPECT_NEAR(input().pointerScreen().y, 150, 1e-3);
  nextFrame();

  finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID);
  pump();
  EXPECT_TRUE(input().pointerHeld());
  EXPECT_NEAR(input().pointerScreen().x, 200, 1e-3);
  nextFrame();

  finger(SDL_FINGERUP, 7, 0.75f, 0.5f);
  pump();
  EXPECT_TRUE(input().pointerWentUp());
  EXPECT_NEAR(input().pointerScreen().x, 300, 1e-3);
}

// A thumb resting on the glass (finger 7) while the other hand taps (finger
// 8): the tap points, and the thumb's press is let go over nothing, so that
// whatever it rested on is not clicked; the thumb's own moves and release
// then count for nothing.
TEST_F(WindowEvents, TheNewestFingerPointsAndTheRestingOneClicksNothing) {
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  pump();
  nextFrame();

  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  pump();
  EXPECT_TRUE(input().pointerWentUp()) << "the thumb's press is let go";
  EXPECT_LT(input().pointerScreen().x, -1000) << "away from everything";
  nextFrame();
  EXPECT_TRUE(input().pointerWentDown()) << "then the tap presses";
  EXPECT_NEAR(input().pointerScreen().x, 360, 1e-3);
  EXPECT_NEAR(input().pointerScreen().y, 20, 1e-3);
  nextFrame();

  finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  pump();
  EXPECT_TRUE(input().pointerHeld()) << "the thumb no longer points";
  EXPECT_NEAR(input().pointerScreen().x, 360, 1e-3);
  nextFrame();

  finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  pump();
  EXPECT_TRUE(input().pointerWentUp());
  EXPECT_NEAR(input().pointerScreen().x, 360, 1e-3);
}

// A finger that holds an object of the world (a tool it drags) keeps the
// pointer: a second finger is ignored, and the first goes on dragging.
TEST_F(WindowEvents, AFingerDraggingAnObjectKeepsThePointer) {
  SceneObject* tool = objectAt(h_.engine(), "Tool", h_.engine().screenToWorld({100, 150}));
  addCircle(*tool, 0.5f);
  nextFrame();

  finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);  // on the tool
  pump();
  nextFrame();
  ASSERT_TRUE(h_.engine().pointerHoldsObject());

  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  pump();
  EXPECT_TRUE(input().pointerHeld());
  EXPECT_FALSE(input().pointerWentUp()) << "the drag goes on";
  EXPECT_NEAR(input().pointerScreen().x, 200, 1e-3) << "following the first finger";
  nextFrame();

  finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  pump();
  EXPECT_TRUE(input().pointerHeld()) << "the second finger's release is not the drag's";
  finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  pump();
  EXPECT_TRUE(input().pointerWentUp());
}

TEST_F(WindowEvents, TapsQuickerThanAFrameAreAllDeliveredInTurn) {
  // Two taps, at x = 100 and x = 300, all four events in one pump.
  struct Source {
    const char* name;
    std::function<void(bool down, int tap)> send;
  };
  const Source sources[] = {
      {"mouse",
       [this](bool down, int tap) {
         mouse(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, 100 + 200 * tap, 50);
       }},
      {"finger",
       [this](bool down, int tap) {
         finger(down ? SDL_FINGERDOWN : SDL_FINGERUP, 7 + tap, 0.25f + 0.5f * tap, 0.25f);
       }},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    for (int tap = 0; tap < 2; ++tap) {
      source.send(true, tap);
      source.send(false, tap);
    }
    // The one pump for all four events; after it, each nextFrame() brings up the next press or
    // release.
    pump();
    for (int tap = 0; tap < 2; ++tap) {
      SCOPED_TRACE(tap);
      EXPECT_TRUE(input().pointerWentDown());
      EXPECT_FALSE(input().pointerWentUp());
      // The tolerance of 1 covers both the mouse's 100.5 and the finger's 100.
      EXPECT_NEAR(input().pointerScreen().x, 100 + 200 * tap, 1);
      nextFrame();
      EXPECT_FALSE(input().pointerWentDown());
      EXPECT_TRUE(input().pointerWentUp());
      EXPECT_NEAR(input().pointerScreen().x, 100 + 200 * tap, 1);
      nextFrame();
    }
    EXPECT_FALSE(input().pointerWentDown());
    EXPECT_FALSE(input().pointerHeld());
  }
}

TEST_F(WindowEvents, BackKeysFocusAndQuit) {
  for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    key(code);
    pump();
    EXPECT_TRUE(input().backWentDown()) << code;
    nextFrame();
  }
  key(SDL_SCANCODE_SPACE);
  pump();
  EXPECT_FALSE(input().backWentDown());

  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  pump();
  nextFrame();
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pump();
  EXPECT_TRUE(window_.paused());
  EXPECT_TRUE(input().pointerWentUp());  // a held press does not outlast the focus
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pump();
  EXPECT_FALSE(window_.paused());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(pump());
}

}  // namespace
}  // namespace kc::test
