// In the window's main loop, the scenes a player can open next are rasterised
// while the menu plays: once the warming has settled, opening one draws its
// first frame without rasterising its sprites.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/sdl_window.h"

namespace kc::test {
namespace {

TEST(WindowedPreload, TheNextSceneIsReadyBeforeItOpens) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Harness h({.screen = {640, 360}});
  h.open("MainScene");
  WindowOptions o;
  o.width = 640;
  o.height = 360;
  o.hidden = true;
  // Only reached when the warming never settles: the run then ends with a picture.
  o.screenshotPath = ::testing::TempDir() + "windowed_preload.png";
  o.screenshotAt = 30;

  std::size_t first = 0, last = 0, before = 0, afterOpening = 0;
  auto changed = std::chrono::steady_clock::now();
  bool opened = false, drawn = false;
  o.afterFrame = [&](Engine& e, SdlWindow& w) {
    const std::size_t n = w.painter().textures().count();
    if (e.frameCount() == 1) first = n;
    if (!opened) {
      const auto now = std::chrono::steady_clock::now();
      if (n != last) changed = now;
      last = n;
      if (now - changed > std::chrono::seconds(1)) {  // nothing new for a second: all warm
        opened = true;
        before = n;
        e.openScene("girlSelection");
      }
    } else if (e.sceneName() == "girlSelection") {
      drawn = true;
      afterOpening = n;
      e.requestQuit();
    }
  };
  EXPECT_EQ(runWindowed(h.engine(), o), 0);
  std::remove(o.screenshotPath.c_str());
  ASSERT_TRUE(drawn) << "the warming never settled";
  EXPECT_GT(before, first + 10) << "the other scenes' sprites were made while the menu played";
  EXPECT_EQ(afterOpening, before) << "the opening rasterised nothing";
}

}  // namespace
}  // namespace kc::test
