// The least a start to a first frame can cost here: the window the game opens
// (same size, same renderer flags), one frame drawn, read back and written as
// a PNG, then the program ends. scripts/measure times the game's start
// against this one's.
//
// The PNG is written as the game writes its screenshots (each row filtered
// "Sub", the fastest deflate, runs only), so the two pay the same for it.
//
//   start_floor OUT.png [WIDTH HEIGHT]

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace {

// `s` holds bytes R, G, B, A in that order (SDL_PIXELFORMAT_ABGR8888 here).
bool writePng(const SDL_Surface* s, const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < s->h; ++y)
      png_write_row(png, static_cast<png_const_bytep>(s->pixels) + y * s->pitch);
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: start_floor OUT.png [WIDTH HEIGHT]\n");
    return 2;
  }
  const int w = argc > 3 ? std::atoi(argv[2]) : 1280, h = argc > 3 ? std::atoi(argv[3]) : 720;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  SDL_Renderer* r = window
                        ? SDL_CreateRenderer(window, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                 SDL_RENDERER_TARGETTEXTURE)
                        : nullptr;
  if (!r) return 1;
  SDL_SetRenderDrawColor(r, 250, 230, 240, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawColor(r, 120, 180, 230, 255);
  SDL_Rect box{w / 4, h / 4, w / 2, h / 2};
  SDL_RenderFillRect(r, &box);
  SDL_RenderPresent(r);
  SDL_RenderClear(r);
  SDL_RenderFillRect(r, &box);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  int rc = 1;
  if (shot &&
      SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0 &&
      writePng(shot, argv[1]))
    rc = 0;
  SDL_FreeSurface(shot);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return rc;
}
