#pragma once
// Reading a content file whole. Everything goes through SDL_RWops: on a phone
// that is the only way to reach files packed inside the installed package.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

struct SDL_RWops;

namespace kc {

// Opens a content file for reading, or nullptr. Empty: SDL_RWFromFile.
using ContentOpener = std::function<SDL_RWops*(const std::string& path)>;

// The file opened for reading through `open` (or from the disk), or nullptr.
SDL_RWops* openContentFile(const ContentOpener& open, const std::string& path);

// The file's bytes, read no further than `maxBytes` whatever size it claims;
// else nothing, with the reason in `why` when given ("cannot be read",
// "is larger than N MB").
std::optional<std::string> readContentFile(const ContentOpener& open, const std::string& path,
                                           std::size_t maxBytes, std::string* why = nullptr);

}  // namespace kc
