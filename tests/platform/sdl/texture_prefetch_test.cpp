#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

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
  SdlWindow window;
  std::string error;
  if (!openOffscreen(window, 640, 360, error)) GTEST_SKIP() << error;
  Harness h({.screen = window.pixelSize()});
  h.open("sample");
  h.frames(2);
  DrawList list;
  buildDrawList(h.engine(), list);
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

}  // namespace
}  // namespace kc::test
