// The window sent to the background (a phone's home button, a minimised or
// hidden window): game time and the music stand still, a held press is let go,
// and all of it comes back together.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_output.h"
#include "platform/audio/sound_player.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_window.h"

namespace kc::test {
namespace {

// The braces zero the whole event, so fields a case does not set have defined values.
SDL_Event appEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// SDL reports all window changes under one event type, and the id inside says which change it was.
SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

// A 640x360 window that is never shown: the events below stand for the system's.
WindowOptions hiddenWindow() {
  WindowOptions o;
  o.width = 640;
  o.height = 360;
  o.hidden = true;
  return o;
}

// One way of leaving and the matching way of coming back. The name becomes part of the test's
// name, so it can hold only letters, digits and underscores.
struct AwayCase {
  const char* name;
  SDL_Event away, back;
};

class BackgroundPause : public ::testing::TestWithParam<AwayCase> {};

TEST_P(BackgroundPause, TimeMusicAndPressStopAndComeBackTogether) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::vector<std::string> out;
  SoundClip tune{"tune.ogg", "tune.ogg", 2.0f};
  Harness h({.screen = {640, 360}});
  h.open("MainScene");
  h->audio().setOutput(std::make_unique<RecordingOutput>(out));
  auto* music = h->createObject("music")->add<SoundPlayer>();
  music->clip = &tune;
  music->music = music->loop = true;
  music->play();
  out.clear();

  WindowOptions o = hiddenWindow();
  const AwayCase& c = GetParam();
  constexpr int kAway = 3, kBack = 7, kEnd = 10;  // drawn frames, not game frames
  int drawn = 0;
  double leftAt = -1, cameBackAt = -1;
  bool heldAway = true;
  std::vector<std::string> whileAway;
  o.afterFrame = [&](Engine& e, SdlWindow&) {
    ++drawn;
    if (drawn == kAway - 1) {
      SDL_Event down{};
      down.type = SDL_MOUSEBUTTONDOWN;
      down.button.button = SDL_BUTTON_LEFT;
      down.button.state = SDL_PRESSED;
      down.button.x = 10;
      down.button.y = 10;
      SDL_PushEvent(&down);
    } else if (drawn == kAway) {
      leftAt = e.time();
      SDL_Event away = c.away;
      SDL_PushEvent(&away);
    } else if (drawn == kBack) {
      cameBackAt = e.time();
      whileAway = out;
      SDL_Event back = c.back;
      SDL_PushEvent(&back);
    } else if (drawn == kEnd) {
      heldAway = e.input().pointerHeld();
      e.requestQuit();
    }
  };
  EXPECT_EQ(runWindowed(h.engine(), o), 0);
  ASSERT_EQ(drawn, kEnd);
  EXPECT_EQ(cameBackAt, leftAt) << "no game time passed while away";
  EXPECT_FALSE(heldAway) << "the press was let go, and the game saw it";
  EXPECT_EQ(whileAway, (std::vector<std::string>{"pause"}));
  EXPECT_EQ(out, (std::vector<std::string>{"pause", "resume"})) << "no voice was stopped";
  EXPECT_GT(h->time(), leftAt) << "time goes on once back";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(h->paused());
}

// A browser page that is hidden gets no frames at all, so its window hears
// "away" and "back" in the same batch of events, after the gap: that frame
// must not play the gap either.
TEST_P(BackgroundPause, AwayAndBackInOneBatchPlaysNoneOfTheGap) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Harness h({.screen = {640, 360}});
  h.open("MainScene");
  WindowOptions o = hiddenWindow();
  const AwayCase& c = GetParam();
  int drawn = 0;
  double before = -1, after = -1;
  o.afterFrame = [&](Engine& e, SdlWindow&) {
    ++drawn;
    if (drawn == 3) {
      SDL_Event away = c.away, back = c.back;
      SDL_PushEvent(&away);
      SDL_PushEvent(&back);
      SDL_Delay(60);  // the gap: longer than a frame, shorter than the longest step
      before = e.time();
    } else if (drawn == 4) {
      after = e.time();
    } else if (drawn == 6) {
      e.requestQuit();
    }
  };
  EXPECT_EQ(runWindowed(h.engine(), o), 0);
  EXPECT_EQ(after, before) << "the frame after the gap played none of it";
  EXPECT_GT(h->time(), after) << "time goes on once back";
  EXPECT_FALSE(h->paused());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundPause,
    ::testing::Values(AwayCase{"AppInTheBackground", appEvent(SDL_APP_WILLENTERBACKGROUND),
                               appEvent(SDL_APP_DIDENTERFOREGROUND)},
                      AwayCase{"Minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                               windowEvent(SDL_WINDOWEVENT_RESTORED)},
                      AwayCase{"Hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN),
                               windowEvent(SDL_WINDOWEVENT_SHOWN)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kc::test
