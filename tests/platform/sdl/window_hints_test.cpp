// What a phone reads when the window is made: Back comes to the game as a
// key, and the screen keeps to landscape.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "offscreen_window.h"

namespace kc::test {
namespace {

TEST(WindowHints, BackKeyAndLandscapeAreAskedForBeforeTheWindowOpens) {
  const std::pair<const char*, const char*> hints[] = {
      {SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"},
      {SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight"}};
  for (const auto& [name, value] : hints) SDL_ResetHint(name);  // left by other windows
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 64, 36, error)) GTEST_SKIP() << error;
  for (const auto& [name, value] : hints) {
    const char* set = SDL_GetHint(name);
    EXPECT_STREQ(set ? set : "(not set)", value) << name;
  }
}

}  // namespace
}  // namespace kc::test
