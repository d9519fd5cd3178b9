/*
 * Opens content through the given opener or from the disk, and reads it whole in chunks up to a
 * limit.
 */
#include "platform/app/content_file.h"

#include <SDL_rwops.h>

#include <memory>

namespace kc {

SDL_RWops* openContentFile(const ContentOpener& open, const std::string& path) {
  return open ? open(path) : SDL_RWFromFile(path.c_str(), "rb");
}

std::optional<std::string> readContentFile(const ContentOpener& open, const std::string& path,
                                           std::size_t maxBytes, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  // Closes the file on every way out, including the early return for one that is too large.
  std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> rw(openContentFile(open, path), &SDL_RWclose);
  if (!rw) return fail("cannot be read");
  // Read no further than the limit, whatever size the file claims.
  std::string text;
  char chunk[1 << 16];
  while (std::size_t n = SDL_RWread(rw.get(), chunk, 1, sizeof chunk)) {
    text.append(chunk, n);
    // Tested after each chunk, so a file of exactly maxBytes still passes.
    if (text.size() > maxBytes)
      return fail("is larger than " + std::to_string(maxBytes >> 20) + " MB");
  }
  return text;
}

}  // namespace kc
