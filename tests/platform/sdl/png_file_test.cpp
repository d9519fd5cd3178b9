/*
 * Saves a 32-bit ARGB surface with savePng, loads the file again through SDL_image and compares
 * the two pixel by pixel, then checks the cases savePng must turn down. Files go to the test temp
 * folder, and the round trip removes its own at the end.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kc {
namespace {

std::string tempPng(const char* name) { return testing::TempDir() + name; }

// Every channel of every pixel survives, including alpha and rows padded
// past their width (a pitch larger than width * 4).
TEST(PngFile, ReadsBackPixelForPixel) {
  std::vector<Uint32> pixels(40 * 11, 0xdeadbeef);  // 3 pixels of padding per row
  // The surface borrows this memory instead of copying it, so the vector has to outlive it. The
  // pitch is 40 * 4 = 160 bytes while a row uses 37 * 4 = 148.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 37, 11, 32, 40 * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // Pitch counts bytes, so the row is found before the cast to pixels. Pixel (2, 1) gets alpha
      // 15, red 10, green 23, blue 3: 0x0F0A1703.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      row[x] = (static_cast<Uint32>(x * 7 + y) & 0xff) << 24 |
               (static_cast<Uint32>(x * 5) & 0xff) << 16 |
               (static_cast<Uint32>(y * 23) & 0xff) << 8 | (static_cast<Uint32>(x ^ y) & 0xff);
    }
  const std::string path = tempPng("png_file_round_trip.png");
  ASSERT_TRUE(savePng(*s, path)) << SDL_GetError();

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader picks a format to suit the file; converting it lets whole pixels be compared as
  // numbers.
  SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->w, s->w);
  ASSERT_EQ(back->h, s->h);
  int wrong = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 a = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
      Uint32 b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(back->pixels) + y * back->pitch)[x];
      wrong += a != b;
    }
  EXPECT_EQ(wrong, 0);
  SDL_FreeSurface(back);
  SDL_FreeSurface(loaded);
  SDL_FreeSurface(s);
  std::remove(path.c_str());
}

TEST(PngFile, RefusesOtherFormatsAndUnwritablePaths) {
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(rgb, nullptr);
  EXPECT_FALSE(savePng(*rgb, tempPng("png_file_rgb.png")));
  SDL_FreeSurface(rgb);

  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(savePng(*s, "/nonexistent-folder/shot.png"));
  // The failure must leave an SDL error that names the path.
  EXPECT_NE(std::string(SDL_GetError()).find("nonexistent-folder"), std::string::npos);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace kc
