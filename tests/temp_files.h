#pragma once
// Scratch folders and whole-file reads for tests that write real files.

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kc::test {

// A new empty folder under /tmp (left for the system to clear).
inline std::string tempDir() {
  char tmpl[] = "/tmp/kidcare-test-XXXXXX";
  return mkdtemp(tmpl);
}

// The file's bytes; empty when it cannot be read.
inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace kc::test
