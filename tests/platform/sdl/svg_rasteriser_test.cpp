/*
 * Checks rasteriseSvgs against SDL_image, which draws the same file by itself at the same size.
 * Small sprites must match byte for byte, while large backgrounds may differ within set limits. A
 * last test puts a missing file between two good ones. Surfaces made for the jobs stay with them
 * until freeSvgSurfaces is called.
 */
#include "platform/sdl/svg_rasteriser.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"

namespace kc {
namespace {

std::string sprite(const char* name) { return test::contentDir() + "/sprites/" + name; }

// Size and format are compared first, since the row comparison uses the width and height of the
// first surface for both. Only the width * 4 bytes of pixels in a row count, so padding may
// differ; this holds for formats of four bytes a pixel.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * 4))
      return false;
  return true;
}

// Many at once give what SDL_image gives for each alone, sized by width or by height.
TEST(SvgRasteriser, ManyAtOnceMatchOneByOne) {
  struct Case {
    const char* file;
    // A side of 0 is worked out from the other, keeping the proportions of the drawing.
    int width, height;
  } cases[] = {{"bg_menu.svg", 640, 0},
               {"btn_play.svg", 96, 0},
               {"tool_earcleaner.svg", 0, 160},
               {"p_star.svg", 32, 0},
               {"girl0_head.svg", 0, 64}};
  std::vector<SvgRaster> jobs;
  for (const Case& c : cases) {
    SvgRaster j;
    j.path = sprite(c.file);
    j.width = c.width;
    j.height = c.height;
    jobs.push_back(j);
  }
  rasteriseSvgs(jobs);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(cases[i].file);
    ASSERT_NE(jobs[i].surface, nullptr) << jobs[i].error;
    SDL_RWops* rw = SDL_RWFromFile(jobs[i].path.c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    SDL_Surface* alone = IMG_LoadSizedSVG_RW(rw, cases[i].width, cases[i].height);
    // SDL_image leaves the stream open after reading, so it is closed here.
    SDL_RWclose(rw);
    ASSERT_NE(alone, nullptr);
    EXPECT_TRUE(samePixels(jobs[i].surface, alone));
    SDL_FreeSurface(alone);
  }
  freeSvgSurfaces(jobs);
  // Freeing must also clear the pointers, so a job cannot be left pointing at a freed surface.
  for (const SvgRaster& j : jobs) EXPECT_EQ(j.surface, nullptr);
}

// A full-screen background is cut into bands rasterised at once. Each band
// flattens its curves a hair differently, so an edge pixel here and there may
// come out a shade apart, never more.
TEST(SvgRasteriser, ABackgroundInBandsIsTheSamePicture) {
  for (const char* file : {"bg_menu.svg", "bg_selection.svg", "bg_level.svg", "bg_dress.svg"}) {
    SCOPED_TRACE(file);
    std::vector<SvgRaster> jobs(1);
    jobs[0].path = sprite(file);
    jobs[0].width = 1600;
    rasteriseSvgs(jobs);
    ASSERT_NE(jobs[0].surface, nullptr) << jobs[0].error;
    SDL_RWops* rw = SDL_RWFromFile(jobs[0].path.c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    SDL_Surface* alone = IMG_LoadSizedSVG_RW(rw, 1600, 0);
    SDL_RWclose(rw);
    ASSERT_NE(alone, nullptr);
    const SDL_Surface* b = jobs[0].surface;
    ASSERT_EQ(b->w, alone->w);
    ASSERT_EQ(b->h, alone->h);
    ASSERT_EQ(b->format->format, alone->format->format);
    long apart = 0;
    int most = 0;
    // x steps through bytes, not pixels, so each channel is compared separately: pixel 10 covers x
    // = 40 to 43. Each surface uses its own pitch.
    for (int y = 0; y < b->h; ++y)
      for (int x = 0; x < b->w * 4; ++x) {
        int d = std::abs(static_cast<const Uint8*>(b->pixels)[y * b->pitch + x] -
                         static_cast<const Uint8*>(alone->pixels)[y * alone->pitch + x]);
        apart += d != 0;
        most = std::max(most, d);
      }
    // Bounds how many bytes differ, whereas the next check bounds how far. A picture of 1600 x
    // 900, for example, has 5,760,000 bytes, so fewer than 28,800 may differ.
    EXPECT_LT(apart, static_cast<long>(b->w) * b->h * 4 / 200)
        << "more than half a percent of the bytes";
    EXPECT_LE(most, 40);
    SDL_FreeSurface(alone);
    freeSvgSurfaces(jobs);
  }
}

TEST(SvgRasteriser, AMissingFileFailsAloneWithAReason) {
  std::vector<SvgRaster> jobs(3);
  // The bad path sits in the middle to show that neither the job before it nor the one after it is
  // lost.
  jobs[0].path = sprite("btn_play.svg");
  jobs[1].path = sprite("no_such_sprite.svg");
  jobs[2].path = sprite("btn_yes.svg");
  for (SvgRaster& j : jobs) j.width = 64;
  rasteriseSvgs(jobs);
  EXPECT_NE(jobs[0].surface, nullptr);
  EXPECT_EQ(jobs[1].surface, nullptr);
  EXPECT_FALSE(jobs[1].error.empty());
  EXPECT_NE(jobs[2].surface, nullptr);
  freeSvgSurfaces(jobs);
}

}  // namespace
}  // namespace kc
