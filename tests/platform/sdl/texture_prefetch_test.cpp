#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "platform/render/draw_list_builder.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/sdl_window.h"

namespace kc::test {
namespace {

// A scene's sprites made in one go are exactly those its drawing asks for:
// drawing afterwards rasterises nothing more.
TEST(SdlTextureCache, PrefetchReadiesEverySpriteTheDrawingNeeds) {
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 640, 360, error)) GTEST_SKIP() << error;
  Harness h({.screen = window.pixelSize()});
  h.open("sample");
  h.frames(2);
  DrawList list;
  h.engine().draw(list);
  const float ppu = window.pixelSize().y / list.viewHeight;

  std::set<std::pair<SpriteRef, int>> wanted;
  for (const DrawItem& it : list.items) {
    if ((it.kind != DrawKind::Sprite && it.kind != DrawKind::Mask) || !it.sprite) continue;
    int w = 0, h2 = 0;
    SdlTextureCache::drawnSize(it, ppu, w, h2);
    wanted.insert({it.sprite, SdlTextureCache::rasterSide(*it.sprite, w, h2)});
  }
  ASSERT_FALSE(wanted.empty());
  EXPECT_EQ(SdlTextureCache::missing(list, ppu, nullptr).size(), wanted.size())
      << "one job per sprite and size";

  SdlTextureCache& cache = window.painter().textures();
  cache.clear();
  cache.prefetch(list, ppu);
  EXPECT_EQ(cache.count(), wanted.size());
  EXPECT_TRUE(SdlTextureCache::missing(list, ppu, &cache).empty());
  window.painter().draw(list);
  EXPECT_EQ(cache.count(), wanted.size()) << "the drawing found every texture made";
}

// A list drawing one sprite, `side` pixels on its longer side.
DrawList oneSprite(SpriteRef sprite, int side) {
  DrawList list;
  DrawItem& it = list.items.emplace_back();
  it.kind = DrawKind::Sprite;
  it.sprite = sprite;
  const bool wide = sprite->width >= sprite->height;
  it.pixelWidth = wide ? side : side * sprite->width / sprite->height;
  it.pixelHeight = wide ? side * sprite->height / sprite->width : side;
  return list;
}

int longerSide(SDL_Texture* t) {
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return std::max(w, h);
}

// A sprite that changes size (a card growing when picked) is drawn with the
// texture it has while its new size is rasterised in the background; the
// frame never waits for it. The texture nearest above the wanted size stands
// in, else the largest below.
TEST(SdlTextureCache, ASpriteAtANewSizeIsDrawnWithItsOldTextureMeanwhile) {
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 640, 360, error)) GTEST_SKIP() << error;
  Harness h({.screen = window.pixelSize()});
  SpriteRef sprite = h->sprites().get("btn_play.svg", error);
  ASSERT_NE(sprite, nullptr) << error;
  SdlTextureCache& cache = window.painter().textures();
  cache.clear();

  cache.prefetch(oneSprite(sprite, 96), 100);  // none yet: made now
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_FALSE(cache.refining());

  DrawList bigger = oneSprite(sprite, 320);
  cache.prefetch(bigger, 100);
  EXPECT_EQ(cache.count(), 1u) << "the frame did not wait for the new size";
  EXPECT_TRUE(cache.refining());
  EXPECT_NEAR(longerSide(cache.get(sprite, 320, 320)), 96, 1) << "the old texture stands in";
  cache.settle();
  EXPECT_EQ(cache.count(), 2u);
  EXPECT_TRUE(SdlTextureCache::missing(bigger, 100, &cache).empty());
  EXPECT_NEAR(longerSide(cache.get(sprite, 320, 320)), 320, 1);

  // Between the two: the one above; beyond both: the largest.
  EXPECT_NEAR(longerSide(cache.get(sprite, 160, 160)), 320, 1);
  EXPECT_NEAR(longerSide(cache.get(sprite, 640, 640)), 320, 1);
  EXPECT_EQ(cache.count(), 2u) << "get rasterises nothing while a texture can stand in";

  // Dropping the cache with work in flight waits for it.
  cache.prefetch(oneSprite(sprite, 512), 100);
  EXPECT_TRUE(cache.refining());
  cache.clear();
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_FALSE(cache.refining());
}

// Sprites that grew, rasterised in the background, become textures a few
// megabytes a frame: making a texture copies its pixels on the frame's
// thread, and a frame taking them all at once would stall.
TEST(SdlTextureCache, SpritesRefinedInTheBackgroundAreTakenInAFewMegabytesAFrame) {
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 640, 360, error)) GTEST_SKIP() << error;
  Harness h({.screen = window.pixelSize()});
  SdlTextureCache& cache = window.painter().textures();
  cache.clear();
  DrawList small, large;
  for (const char* name : {"btn_play.svg", "btn_next.svg", "btn_rate.svg", "btn_more.svg",
                           "btn_sound_on.svg", "btn_sound_off.svg"}) {
    SpriteRef sprite = h->sprites().get(name, error);
    ASSERT_NE(sprite, nullptr) << error;
    small.items.push_back(oneSprite(sprite, 64).items[0]);
    large.items.push_back(oneSprite(sprite, 1024).items[0]);
  }
  cache.prefetch(small, 100);
  ASSERT_EQ(cache.count(), small.items.size());
  const std::size_t before = cache.bytes();
  cache.prefetch(large, 100);
  ASSERT_TRUE(cache.refining());
  std::size_t last = before;
  std::vector<std::size_t> taken;
  while (cache.refining()) {  // the frames that follow, until every sprite is in
    cache.prefetch(large, 100);
    if (cache.bytes() != last) taken.push_back(cache.bytes() - last);
    last = cache.bytes();
  }
  const std::size_t grown = cache.bytes() - before;
  EXPECT_EQ(cache.count(), 2 * small.items.size());
  const std::size_t largest = grown / large.items.size();  // square buttons, all one size
  ASSERT_GT(grown, SdlTextureCache::kUploadPerFrame + largest) << "the test asks for enough";
  EXPECT_GT(taken.size(), 1u) << "taken in over several frames";
  for (std::size_t t : taken) EXPECT_LE(t, SdlTextureCache::kUploadPerFrame + largest);
}

// Work done in the background may finish after the engine whose sprites it
// was made for has gone; taking it in then reads nothing of theirs (the
// sanitizer run catches a read).
TEST(SdlTextureCache, WorkFinishingAfterItsEngineHasGoneIsTakenInSafely) {
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 640, 360, error)) GTEST_SKIP() << error;
  SdlTextureCache& cache = window.painter().textures();
  cache.clear();
  {
    Harness first({.screen = window.pixelSize()});
    SpriteRef sprite = first->sprites().get("btn_play.svg", error);
    ASSERT_NE(sprite, nullptr) << error;
    cache.prefetch(oneSprite(sprite, 96), 100);
    cache.prefetch(oneSprite(sprite, 320), 100);
    ASSERT_TRUE(cache.refining());
  }
  Harness next({.screen = window.pixelSize()});
  SpriteRef other = next->sprites().get("btn_next.svg", error);
  ASSERT_NE(other, nullptr) << error;
  cache.settle();
  cache.prefetch(oneSprite(other, 128), 100);
  EXPECT_NE(cache.get(other, 128, 128), nullptr);
}

}  // namespace
}  // namespace kc::test
