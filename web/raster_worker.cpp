// The page's sprite rasteriser, run in workers beside the game: the same
// SDL_image as the game's own (the same build of it), so a sprite made here
// looks as it does on the desktop, while the game's one thread draws on.
// raster_worker.js hands it the file as the game planned it (svg_rasteriser.h).

#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE SDL_Surface* kc_raster(const char* text, int length, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(text, length);
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return s;
}

EMSCRIPTEN_KEEPALIVE int kc_raster_width(const SDL_Surface* s) { return s->w; }
EMSCRIPTEN_KEEPALIVE int kc_raster_height(const SDL_Surface* s) { return s->h; }
EMSCRIPTEN_KEEPALIVE int kc_raster_pitch(const SDL_Surface* s) { return s->pitch; }
EMSCRIPTEN_KEEPALIVE unsigned kc_raster_format(const SDL_Surface* s) { return s->format->format; }
EMSCRIPTEN_KEEPALIVE const void* kc_raster_pixels(const SDL_Surface* s) { return s->pixels; }
EMSCRIPTEN_KEEPALIVE void kc_raster_free(SDL_Surface* s) { SDL_FreeSurface(s); }
EMSCRIPTEN_KEEPALIVE const char* kc_raster_error() { return SDL_GetError(); }
}

int main() { return 0; }
