#pragma once
// What every fuzz target demands of a rejection: a message that says which
// file is wrong (it starts with the file's name) and what is wrong with it.
// Anything else stops the run, so the fuzzer keeps the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kc::fuzz {

inline void demandClearMessage(const std::string& message, const std::string& file) {
  bool namesFile = message.rfind(file + ": ", 0) == 0;
  bool saysWhat = message.size() > file.size() + 2;
  if (namesFile && saysWhat) return;
  std::fprintf(stderr, "unclear rejection (expected \"%s: <what>\"): \"%s\"\n", file.c_str(),
               message.c_str());
  std::abort();
}

// The content folder the targets load prefabs, sprites and sounds from.
inline std::string contentDir() {
  if (const char* env = std::getenv("KIDCARE_CONTENT")) return env;
  return KIDCARE_CONTENT_DIR;
}

}  // namespace kc::fuzz
