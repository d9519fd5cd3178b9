// Build tool: rasterises the game's icon SVG to a square PNG of one size, with
// the same SVG reader the game draws its sprites with.
//   render_icon IN.svg OUT.png SIZE

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon IN.svg OUT.png SIZE\n");
    return 2;
  }
  int size = std::atoi(argv[3]);
  if (size < 1 || size > 2048) {
    std::fprintf(stderr, "render_icon: size %s: expected 1 to 2048 pixels\n", argv[3]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "render_icon: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
  SDL_RWclose(in);
  if (!picture || picture->w != size || picture->h != size) {
    std::fprintf(stderr, "render_icon: %s: %s\n", argv[1], picture ? "not square" : SDL_GetError());
    SDL_FreeSurface(picture);
    return 1;
  }
  int rc = IMG_SavePNG(picture, argv[2]) == 0 ? 0 : 1;
  if (rc) std::fprintf(stderr, "render_icon: %s: %s\n", argv[2], SDL_GetError());
  SDL_FreeSurface(picture);
  IMG_Quit();
  SDL_Quit();
  return rc;
}
