// The least a start to a first frame can cost here: the window the game opens
// (same size, same renderer flags), one frame drawn, read back and written as
// a PNG, then the program ends. scripts/measure times the game's start
// against this one's.
//
//   start_floor OUT.png [WIDTH HEIGHT]

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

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
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  int rc = 1;
  if (shot &&
      SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
      IMG_SavePNG(shot, argv[1]) == 0)
    rc = 0;
  SDL_FreeSurface(shot);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return rc;
}
