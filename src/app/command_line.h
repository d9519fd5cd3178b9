#pragma once
// The program's options.

#include <optional>
#include <string>
#include <vector>

namespace kc {

// The largest window --size allows: an 8K screen's pixels.
inline constexpr unsigned long long kMostWindowPixels = 7680ull * 4320ull;

struct CommandLine {
  bool headless = false;
  bool checkContent = false;
  bool autoplay = false;
  bool trace = false;      // milestone lines on stdout for whoever watches the run
  std::string scene;       // empty: the first scene from the config
  std::string screenshot;  // save one PNG at `at` seconds, then quit
  double at = 1.0;
  std::string screenshotsDir;  // autoplay: a PNG at every milestone
  std::string dataDir;
  std::string contentDir;  // empty: found beside the program or where it was installed
  std::string record, replay;
  std::vector<std::string> locate;  // objects whose screen places to print at `at`
  unsigned seed = 0;
  double seconds = 0;  // run this long in game time, then quit (0: until quit)
  int width = 1280, height = 720;
  bool help = false;
  bool version = false;
  bool licenses = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace kc
