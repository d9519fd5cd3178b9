#pragma once
// Writes screenshots as PNG quickly: every row filtered by its left
// neighbour, then deflated as runs. SDL_image's writer tries every filter on
// every row at zlib's default level, which takes a 1280x720 screenshot from
// about 20 ms to most of a tenth of a second.

#include <string>

struct SDL_Surface;

namespace kc {

// Saves a 32-bit ARGB8888 surface as an 8-bit RGBA PNG. False, with SDL's
// error set, when the format is another or the file cannot be written.
bool savePng(const SDL_Surface& surface, const std::string& path);

}  // namespace kc
