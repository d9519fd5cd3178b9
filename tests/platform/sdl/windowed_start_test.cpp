// The window's start: the first frame's screenshot is the frame shown, read
// back before it is shown rather than drawn a second time, and the sprites
// the first frame rasterised are in the cache folder for the next launch even
// when the run ends right after that frame.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/raster_disk_cache.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/sdl_window.h"
#include "scoped_env.h"
#include "temp_files.h"

namespace kc::test {
namespace {

TEST(WindowedStart, TheFirstFramesScreenshotIsTheFrameShown) {
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 640, 360, error)) GTEST_SKIP() << error;
  Harness h({.screen = window.pixelSize()});
  h.open("MainScene");
  const std::string dir = tempDir();
  window.keepNextFrame();
  window.present(h.engine());
  ASSERT_TRUE(window.screenshot(dir + "/kept.png"));
  window.present(h.engine());  // the same frame again, drawn again for its picture
  ASSERT_TRUE(window.screenshot(dir + "/drawn.png"));
  const std::string kept = readText(dir + "/kept.png"), drawn = readText(dir + "/drawn.png");
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(kept == drawn) << "the kept frame is the picture drawing it again gives";
}

TEST(WindowedStart, ARunEndingAtItsFirstFrameLeavesItsSpritesForTheNext) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string dir = tempDir();
  ScopedEnv cacheHome("XDG_CACHE_HOME", dir.c_str());
  WindowOptions o;
  o.width = 640;
  o.height = 360;
  o.hidden = true;
  o.screenshotPath = dir + "/first.png";
  o.screenshotAt = 0;  // the first frame, then the run ends
  {
    Harness h({.screen = {640, 360}});
    h.open("MainScene");
    ASSERT_EQ(runWindowed(h.engine(), o), 0);
  }
  Harness next({.screen = {640, 360}});
  next.open("MainScene");
  DrawList list;
  next.engine().draw(list);
  std::vector<SvgRaster> jobs = SdlTextureCache::missing(list, 360 / list.viewHeight, nullptr);
  ASSERT_FALSE(jobs.empty());
  RasterDiskCache(dir + "/kidcare/sprites").load(jobs);
  for (const SvgRaster& job : jobs) EXPECT_TRUE(job.kept) << job.path << " is kept";
  freeSvgSurfaces(jobs);
}

}  // namespace
}  // namespace kc::test
