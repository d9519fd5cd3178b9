// Sprite files, SVG or PNG, through the game's own readers: the catalog's
// size reader first, then the picture made as the texture cache makes it (the
// rasteriser, cutting big ones into bands, or the PNG reader) at a drawn size
// picked from the file's bytes. A file is refused with a message that names
// it, or gives a picture of the size its header decided: never another, and
// never over 2048 pixels a side.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/render/sprite_asset.h"
#include "platform/render/svg_root.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "rejection.h"

namespace {

std::string folder;

void removeFolder() {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

bool within(int got, int wanted) { return std::abs(got - wanted) <= 1; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/kidcare_fuzz_sprite_XXXXXX";
  if (!mkdtemp(name)) std::abort();
  folder = name;
  std::atexit(removeFolder);
  IMG_Init(IMG_INIT_PNG);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool png = size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
  const std::string path = folder + (png ? "/sprite.png" : "/sprite.svg");
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
  }
  int w = 0, h = 0;
  std::string error;
  if (!kc::SpriteCatalog::readSize(path, w, h, error)) {
    kc::fuzz::demandClearMessage(error, path);
    return 0;
  }
  const int most = png ? kc::kMaxPngSide : kc::kMaxSvgSide;
  if (w < 1 || h < 1 || w > most || h > most) std::abort();

  kc::SpriteAsset sprite;
  sprite.path = path;
  sprite.width = w;
  sprite.height = h;
  int side = 0;
  if (!png) {
    // Drawn 8 to 2048 pixels on its longer side, as the bytes pick.
    std::uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    const int drawn = 8 << (hash % 9);
    const int longer = std::max(w, h);
    side = kc::SdlTextureCache::rasterSide(sprite,
                                           static_cast<int>(static_cast<long>(drawn) * w / longer),
                                           static_cast<int>(static_cast<long>(drawn) * h / longer));
  }
  SDL_Surface* s = kc::SdlTextureCache::makeSurface(sprite, side, error);
  if (!s) {
    if (error.empty()) {
      std::fprintf(stderr, "a sprite refused with no reason\n");
      std::abort();
    }
    return 0;
  }
  bool right = false;
  if (png) {
    right = s->w == w && s->h == h;
  } else {
    const bool wide = w >= h;
    const float scale = static_cast<float>(side) / static_cast<float>(wide ? w : h);
    right = within(s->w, static_cast<int>(std::ceil(static_cast<float>(w) * scale))) &&
            within(s->h, static_cast<int>(std::ceil(static_cast<float>(h) * scale)));
  }
  if (!right || s->w > kc::kMaxRasterSide + 1 || s->h > kc::kMaxRasterSide + 1) {
    std::fprintf(stderr, "a sprite of %d x %d made at side %d came out %d x %d\n", w, h, side, s->w,
                 s->h);
    std::abort();
  }
  SDL_FreeSurface(s);
  return 0;
}
