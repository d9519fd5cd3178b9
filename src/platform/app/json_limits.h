#pragma once
// How deep a value may nest in any JSON file the game reads: scenes, prefabs,
// config.json, recordings, settings. Deeper than any real file can be (a
// scene's 64 levels of objects within objects, two levels each, with their
// fields), far shallower than what the recursive copying and freeing of a
// parsed value can take: a file nested 100,000 deep once ran a load out of
// stack. Cut off while parsing (json_depth.h), so that nothing recursive ever
// meets such a value.

#include <string>

namespace kc {

inline constexpr int kMostJsonDepth = 160;

// The message for a file refused so: "<file>: nested deeper than 160 levels".
inline std::string tooDeepMessage(const std::string& file) {
  return file + ": nested deeper than " + std::to_string(kMostJsonDepth) + " levels";
}

}  // namespace kc
