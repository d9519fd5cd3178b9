#include "app/command_line.h"

#include <cstdlib>
#include <cstring>

namespace kc {

const char* usageText() {
  return "usage: kidcare [options]\n"
         "  --scene NAME          open this scene first (default: MainScene)\n"
         "  --headless            run without a window\n"
         "  --seconds S           run S seconds of game time, then quit\n"
         "  --screenshot FILE     draw offscreen and save a PNG at --at SECONDS, then quit\n"
         "  --at SECONDS          when to take --screenshot (default 1)\n"
         "  --autoplay            play the whole game through pointer and key input\n"
         "  --screenshots DIR     with --autoplay: a PNG at each milestone\n"
         "  --check-content       load every scene and asset, report every problem\n"
         "  --record FILE         write the player's input to FILE\n"
         "  --replay FILE         play back input recorded with --record (in the window\n"
         "                        unless --headless)\n"
         "  --locate OBJECT       headless: print where OBJECT (a name or a path) is on the\n"
         "                        screen at --at SECONDS (after --replay FILE, if given), in\n"
         "                        window points from the top left; may be given more than once\n"
         "  --trace               print a line for each milestone of the run (scenes shown,\n"
         "                        presses, clicks, effects, links) on standard output\n"
         "  --seed N              fix the random source\n"
         "  --data-dir DIR        where the settings file lives\n"
         "  --content DIR         the content folder (default: content)\n"
         "  --size WxH            window size (default 1280x720)\n";
}

std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error) {
  CommandLine c;
  auto need = [&](int& i) -> const char* {
    if (i + 1 >= argc) {
      error = std::string(argv[i]) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  auto number = [&](const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    if (!end || *end || out < 0) {
      error = std::string("not a number: ") + s;
      return false;
    }
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    double d = 0;
    if (a == "--help" || a == "-h")
      c.help = true;
    else if (a == "--headless")
      c.headless = true;
    else if (a == "--check-content")
      c.checkContent = true;
    else if (a == "--autoplay")
      c.autoplay = true;
    else if (a == "--trace")
      c.trace = true;
    else if (a == "--scene") {
      if (!(v = need(i))) return std::nullopt;
      c.scene = v;
    } else if (a == "--screenshot") {
      if (!(v = need(i))) return std::nullopt;
      c.screenshot = v;
    } else if (a == "--screenshots") {
      if (!(v = need(i))) return std::nullopt;
      c.screenshotsDir = v;
    } else if (a == "--data-dir") {
      if (!(v = need(i))) return std::nullopt;
      c.dataDir = v;
    } else if (a == "--content") {
      if (!(v = need(i))) return std::nullopt;
      c.contentDir = v;
    } else if (a == "--record") {
      if (!(v = need(i))) return std::nullopt;
      c.record = v;
    } else if (a == "--locate") {
      if (!(v = need(i))) return std::nullopt;
      c.locate.push_back(v);
    } else if (a == "--replay") {
      if (!(v = need(i))) return std::nullopt;
      c.replay = v;
    } else if (a == "--at") {
      if (!(v = need(i)) || !number(v, c.at)) return std::nullopt;
    } else if (a == "--seconds") {
      if (!(v = need(i)) || !number(v, c.seconds)) return std::nullopt;
    } else if (a == "--seed") {
      if (!(v = need(i)) || !number(v, d)) return std::nullopt;
      c.seed = static_cast<unsigned>(d);
    } else if (a == "--size") {
      if (!(v = need(i))) return std::nullopt;
      if (std::sscanf(v, "%dx%d", &c.width, &c.height) != 2 || c.width < 64 || c.height < 64) {
        error = std::string("bad size: ") + v;
        return std::nullopt;
      }
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  return c;
}

}  // namespace kc
