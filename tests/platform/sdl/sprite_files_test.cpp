// Sprite files are read for their size once, and the picture made of them is
// that size at any drawn size, or they are refused with one message naming
// the file; nothing a file says makes the game allocate past 2048 pixels a side.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/app/assets.h"
#include "platform/app/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_asset.h"
#include "platform/render/sprite_folder.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/svg_rasteriser.h"

namespace kc::test {
namespace {

// The picture of a w x h sprite made `side` pixels on its longer side, as
// SDL_image works it out.
void expectMadeAt(const SDL_Surface* s, int w, int h, int side) {
  const float scale = static_cast<float>(side) / static_cast<float>(std::max(w, h));
  EXPECT_NEAR(s->w, std::ceil(static_cast<float>(w) * scale), 1);
  EXPECT_NEAR(s->h, std::ceil(static_cast<float>(h) * scale), 1);
}

// Files the rasteriser could read another size from than the catalog did,
// when the catalog only looked at the root: one side and a viewBox, quotes of
// either kind, units, a commented-out root before the real one.
TEST(SpriteFiles, ThePictureIsTheSizeTheCatalogRead) {
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
  const std::string body = R"(><circle cx="50" cy="25" r="20" fill="#f8c"/></svg>)";
  struct Case {
    const char* name;
    std::string bytes;
    int w, h;
  };
  const Case cases[] = {
      {"width only.svg", svg + R"(width="200" viewBox="0 0 100 50")" + body, 200, 100},
      {"height only.svg", svg + R"(height="60" viewBox="0 0 100 50")" + body, 120, 60},
      {"quotes.svg", svg + "width='30pt' height = \"20px\" viewBox='0 0 100 50'" + body, 40, 20},
      {"percent.svg", svg + R"(width="100%" height="100%" viewBox="0,0,64,32")" + body, 64, 32},
      {"fraction.svg", svg + R"(viewBox="0 0 240.5 60")" + body, 241, 60},
      {"commented.svg",
       "<?xml version=\"1.0\"?><!-- <svg width=\"9\" height=\"900\"/> -->" + svg +
           R"(width="90" height="45")" + body,
       90, 45},
  };
  SpriteShelf shelf(cases);
  SpriteCatalog& catalog = shelf.catalog;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    SpriteRef sprite = catalog.get(c.name, error);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->width, c.w);
    EXPECT_EQ(sprite->height, c.h);
    for (int side : {32, 256, 1024}) {
      SCOPED_TRACE(side);
      std::vector<SvgRaster> jobs(1);
      jobs[0].path = sprite->path;
      (sprite->width >= sprite->height ? jobs[0].width : jobs[0].height) = side;
      rasteriseSvgs(jobs);
      ASSERT_NE(jobs[0].surface, nullptr) << jobs[0].error;
      expectMadeAt(jobs[0].surface, c.w, c.h, side);
      freeSvgSurfaces(jobs);
    }
  }
}

// Inputs that once crashed the game, hung it or took gigabytes (fuzz/repro/sprites,
// which are also the sprite fuzzer's seeds): each is refused with a message
// that names it, or drawn as large as the game ever draws a sprite at the
// size its header gives.
TEST(SpriteFiles, ThoseThatOnceBrokeTheGameAreRefusedOrDrawnAtTheirSize) {
  const std::string dir = std::string(KIDCARE_SOURCE_DIR) + "/fuzz/repro/sprites";
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    SpriteAsset sprite;
    sprite.path = path;
    std::string error;
    if (!SpriteCatalog::readSize(path, sprite.width, sprite.height, error)) {
      EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
      // The rasteriser, asked all the same, refuses it too.
      SDL_Surface* s = SdlTextureCache::makeSurface(sprite, isSvgFile(path) ? 2048 : 0, error);
      EXPECT_EQ(s, nullptr);
      if (s) SDL_FreeSurface(s);
      EXPECT_FALSE(error.empty());
      continue;
    }
    const int side = isSvgFile(path) ? SdlTextureCache::kMaxSide : 0;
    SDL_Surface* s = SdlTextureCache::makeSurface(sprite, side, error);
    ASSERT_NE(s, nullptr) << error;
    if (side > 0) {
      expectMadeAt(s, sprite.width, sprite.height, side);
    } else {
      EXPECT_EQ(s->w, sprite.width);
      EXPECT_EQ(s->h, sprite.height);
    }
    SDL_FreeSurface(s);
  }
}

// A file that cannot be made is reported once, with its name, however many
// sizes it is drawn at and whether it is drawn or made ahead of drawing.
TEST(SpriteFiles, ASpriteThatCannotBeMadeIsReportedOnce) {
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 320, 180, error)) GTEST_SKIP() << error;
  SpriteFolder folder;
  SpriteAsset sprite;
  sprite.name = "words.svg";
  sprite.path = folder.write(sprite.name, "no picture here, only words");
  sprite.width = 300;
  sprite.height = 200;
  SdlTextureCache& cache = window.painter().textures();
  LogCapture log(out);
  for (int side : {40, 90, 300, 700}) {
    EXPECT_EQ(cache.get(&sprite, side, side * 2 / 3), nullptr);
    DrawList list;
    DrawItem& it = list.items.emplace_back();
    it.kind = DrawKind::Sprite;
    it.sprite = &sprite;
    it.pixelWidth = side + 500;
    it.pixelHeight = (side + 500) * 2 / 3;
    cache.prefetch(list, 100);
    cache.settle();
  }
  EXPECT_EQ(log.errors(), 1) << log.text();
  EXPECT_TRUE(log.contains(sprite.path)) << log.text();
  cache.clear();
}

}  // namespace
}  // namespace kc::test
