#pragma once
// Reads a file named on the command line (a recording to replay): only a
// regular file, and only up to a size, so a device, a pipe or a huge file
// cannot hang the game or exhaust its memory.

#include <cstddef>
#include <string>

namespace kc {

// Far above an hour of recorded play (about 6 MB).
constexpr std::size_t kMaxInputFileBytes = 64u << 20;

// Returns the file's bytes; throws ContentError naming the file and the reason.
std::string readInputFile(const std::string& path, std::size_t maxBytes = kMaxInputFileBytes);

}  // namespace kc
