/*
 * Paints real draw lists with SdlPainter and reads the pixels back, on an offscreen window and on
 * SDL's software renderer. A Harness turns scene text into a DrawList, the painter draws it, and
 * the tests look at chosen points or compare whole pictures. Masks are cut only where the renderer
 * supports custom blend modes; elsewhere the sprites are drawn whole. Tests that need the
 * offscreen window are skipped where it can't be opened.
 */
#include "platform/sdl/sdl_painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/app/log.h"
#include "platform/render/draw_list_builder.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/sdl_window.h"
#include "render_fixture.h"

namespace kc::test {
namespace {

// A red disc (spot_mask.svg, 1.3 units across) at the centre of a white view
// 1.8 units tall, and a mask of the same disc moved 0.64 to the right.
std::string discScene(const char* interaction, float alpha = 1) {
  // At 100 pixels per unit the disc covers x from 95 to 225 on the middle row and the mask,
  // centred at 224, from 159 to 289. So x = 120 is on the disc alone and x = 200 on both.
  return std::string(R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera", "viewHeight": 1.8, "background": "#FFFFFF"}]},
      {"name": "Dot", "components": [{"type": "SpriteRenderer", "sprite": "spot_mask.svg",
        "color": [1, 0, 0, )") +
         std::to_string(alpha) + R"(], "maskInteraction": ")" + interaction + R"("}]},
      {"name": "Spot", "position": [0.64, 0, 0], "components": [{"type": "SpriteMask", "sprite": "spot_mask.svg"}]}
    ]})";
}

struct Rgb {
  int r, g, b;
};

Rgb pixelAt(SDL_Renderer* r, int x, int y) {
  Uint32 px = 0;
  SDL_Rect one{x, y, 1, 1};
  // One pixel of four bytes, hence the pitch of 4. If the read fails, px stays 0 and the caller
  // gets black.
  EXPECT_EQ(SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0) << SDL_GetError();
  return {static_cast<int>((px >> 16) & 0xff), static_cast<int>((px >> 8) & 0xff),
          static_cast<int>(px & 0xff)};
}

void expectColour(Rgb got, Rgb want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 3) << where;
  EXPECT_NEAR(got.g, want.g, 3) << where;
  EXPECT_NEAR(got.b, want.b, 3) << where;
}

constexpr Rgb kWhite{255, 255, 255}, kRed{255, 0, 0};

// 320 x 180 pixels: 100 pixels per unit, the disc's centre at (160, 90).
// (120, 90) is on the disc, away from the mask; (200, 90) is on both.
TEST(SdlPainter, MasksCutTheirGroupOnTheOffscreenRenderer) {
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 320, 180, error)) GTEST_SKIP() << error;
  if (!window.painter().masksSupported()) GTEST_SKIP() << "this renderer has no custom blend modes";

  struct Case {
    const char* interaction;
    float alpha;
    Rgb awayFromMask, underMask;
  };
  const Case cases[] = {
      {"outsideMask", 1, kRed, kWhite},
      {"insideMask", 1, kWhite, kRed},
      // Half-transparent red keeps its true colour through the layer.
      {"outsideMask", 0.5f, {255, 128, 128}, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interaction << " alpha " << c.alpha);
    // The scene is laid out for the window's own pixel size, so the fixed pixel positions below
    // hit the intended spots.
    Harness h({.screen = window.pixelSize()});
    h.openText(discScene(c.interaction, c.alpha));
    h.frames(1);
    DrawList list;
    h.engine().draw(list);
    window.painter().draw(list);
    SDL_Renderer* r = window.renderer();
    // Half red over white is 255 in red and 255 * 0.5 = 127.5, rounded to 128, in green and blue.
    // If the layer applied alpha to the colour twice, red would fall to about 191.
    expectColour(pixelAt(r, 120, 90), c.awayFromMask, "on the disc, away from the mask");
    expectColour(pixelAt(r, 200, 90), c.underMask, "on the disc, under the mask");
    expectColour(pixelAt(r, 10, 10), kWhite, "background");
    expectColour(pixelAt(r, 160, 170), kWhite, "below the disc");
  }
}

TEST(SdlPainter, SoftwareRendererDrawsMaskedSpritesUncut) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    Log out;
    // Has to come before the painter, which logs the notice about masks while it is constructed.
    // The block ends before SDL_DestroyRenderer, so the painter and its textures go while the
    // renderer still exists.
    LogCapture log(out);
    SdlPainter painter(r, contentDir(), out);
    EXPECT_FALSE(painter.masksSupported());
    EXPECT_TRUE(log.contains("sprite masks are drawn uncut")) << log.text();
    Harness h({.screen = {320, 180}});
    h.openText(discScene("outsideMask"));
    h.frames(1);
    DrawList list;
    h.engine().draw(list);
    painter.draw(list);
    expectColour(pixelAt(r, 120, 90), kRed, "on the disc");
    expectColour(pixelAt(r, 200, 90), kRed, "under the mask, not cut");
    expectColour(pixelAt(r, 10, 10), kWhite, "background");
    EXPECT_EQ(painter.textures().count(), 1u);  // disc and mask share one texture
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

std::vector<Uint32> readAll(SDL_Renderer* r, int w, int h) {
  std::vector<Uint32> px(static_cast<std::size_t>(w * h));
  EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0);
  return px;
}

// The software renderer draws rectangles its own way; it must put the same
// pixels where the offscreen renderer's triangles do: turned, mirrored, flipped
// and crossing the screen's edge.
TEST(SdlPainter, SoftwareAndOffscreenRenderersAgree) {
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 320, 180, error)) GTEST_SKIP() << error;
  const char* scene = R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera", "viewHeight": 1.8, "background": "#FFFFFF"}]},
      {"name": "Back", "position": [1.2, 0.3, 5], "scale": [0.2, 0.2, 1],
       "components": [{"type": "SpriteRenderer", "sprite": "bg_level.svg", "order": -1}]},
      {"name": "Mud", "position": [-0.8, 0, 0], "rotation": [0, 0, 30], "scale": [1, -1, 1],
       "components": [{"type": "SpriteRenderer", "sprite": "mud.svg"}]},
      {"name": "Head", "position": [0.6, 0.2, 0], "rotation": [0, 0, -50], "scale": [0.3, 0.3, 1],
       "components": [{"type": "SpriteRenderer", "sprite": "girl0_head.svg", "flipX": true, "color": [1, 1, 1, 0.7]}]}
    ]})";
  Harness h({.screen = {320, 180}});
  h.openText(scene);
  h.frames(1);
  DrawList list;
  h.engine().draw(list);
  // Both painters get the same list, so a difference in the pictures comes from the painting and
  // not from the scene.
  window.painter().draw(list);
  std::vector<Uint32> gl = readAll(window.renderer(), 320, 180);

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  std::vector<Uint32> sw;
  {
    LogCapture quiet(out);
    SdlPainter painter(r, contentDir(), out);
    painter.draw(list);
    sw = readAll(r, 320, 180);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);

  // For looking at a failure by eye: the variable's value is the path prefix of two PNG files. The
  // surfaces use the vectors' memory without copying it, so freeing them leaves gl and sw intact
  // for the comparison below.
  if (const char* dump = std::getenv("KIDCARE_DUMP_RENDERERS")) {
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(gl.data(), 320, 180, 32, 320 * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(sw.data(), 320, 180, 32, 320 * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    IMG_SavePNG(a, (std::string(dump) + "_gl.png").c_str());
    IMG_SavePNG(b, (std::string(dump) + "_sw.png").c_str());
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
  }
  // Edges are filtered and rounded differently (the software copy lands on whole
  // pixels); a sprite turned or mirrored the wrong way would differ on 5-10% of the screen.
  long long sum = 0;
  int far = 0;
  for (std::size_t i = 0; i < gl.size(); ++i) {
    // The largest difference among blue, green and red; alpha is ignored. More than 64, a quarter
    // of the range, counts as far off.
    int d = 0;
    for (int shift : {0, 8, 16})
      d = std::max(d, std::abs(static_cast<int>((gl[i] >> shift) & 0xff) -
                               static_cast<int>((sw[i] >> shift) & 0xff)));
    sum += d;
    if (d > 64) ++far;
  }
  EXPECT_LT(static_cast<double>(sum) / static_cast<double>(gl.size()), 8.0);
  // 3% of the 57600 pixels is 1728, well below the 2880 that a wrongly turned sprite would reach
  // at 5%.
  EXPECT_LT(far, static_cast<int>(gl.size() * 3 / 100));
}

TEST(SdlTextureCache, RasterSizeGrowsInStepsOf32UpTo2048) {
  SpriteAsset wide;
  wide.width = 200;
  wide.height = 100;
  struct Case {
    int pw, ph, side;
  };
  // The side is the longer one of the raster, rounded up to a multiple of 32: 200 gives 224, 65
  // gives 96, while 64 is a multiple already and stays. For 100 x 100 the 2:1 picture needs 200
  // columns to have 100 rows, so again 224. Zero still gives 32, and 5000 stops at 2048.
  const Case cases[] = {
      {200, 100, 224},    {1, 1, 32},      {0, 0, 32}, {64, 32, 64},
      {65, 32, 96},       {100, 100, 224},  // squeezed sideways: the height asks for 100 rows
      {5000, 2500, 2048},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SdlTextureCache::rasterSide(wide, c.pw, c.ph), c.side) << c.pw << "x" << c.ph;
  }
}

}  // namespace
}  // namespace kc::test
