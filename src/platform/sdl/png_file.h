#pragma once
// PNG files: screenshots written, sprites read.
//
// Screenshots are written quickly: every row filtered by its left neighbour,
// then deflated as runs. SDL_image's writer tries every filter on every row at
// zlib's default level, which takes a 1280x720 screenshot from about 20 ms to
// most of a tenth of a second.

#include <string>

#include "platform/app/content_file.h"

struct SDL_Surface;

namespace kc {

// Saves a 32-bit ARGB8888 surface as an 8-bit RGBA PNG. False, with SDL's
// error set, when the format is another or the file cannot be written.
bool savePng(const SDL_Surface& surface, const std::string& path);

// Reads a PNG sprite: the file read once, within kMaxPngBytes, its header's
// size within kMaxPngSide (sprite_asset.h) before anything is decoded, and
// only SDL_image's PNG reader used, whatever the bytes say. Null, with
// `error` (which does not name the file), when it cannot be read whole. The
// file is opened through `open` (empty: from the disk).
SDL_Surface* loadPng(const std::string& path, std::string& error, const ContentOpener& open = {});

}  // namespace kc
