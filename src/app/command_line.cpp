#include "app/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kc {

// A string literal, so the pointer stays valid for the whole run. The options and defaults in it
// are kept in step by hand with parseCommandLine and with the initial values in CommandLine.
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
         "  --content DIR         the content folder (default: the one beside the program,\n"
         "                        or where it was installed)\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --version             print the version\n"
         "  --licenses            print the licences of the game and of what it ships and uses\n";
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
  // Seconds of game time: finite, from 0 to a day (nan, inf and 1e300 would
  // never be reached, or overflow what is computed from them).
  auto seconds = [&](const char* option, const char* s, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s, &end);
    if (end == s || *end || errno == ERANGE || !std::isfinite(out) || out < 0 || out > 86400) {
      error = std::string(option) + ": expected seconds from 0 to 86400, found \"" + s + "\"";
      return false;
    }
    return true;
  };
  // A whole number written in digits only, within [lo, hi].
  auto whole = [](const char* s, unsigned long long lo, unsigned long long hi,
                  unsigned long long& out) {
    if (!*s || std::strlen(s) > 20) return false;
    for (const char* p = s; *p; ++p)
      if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    errno = 0;
    out = std::strtoull(s, nullptr, 10);
    return errno != ERANGE && out >= lo && out <= hi;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    if (a == "--help" || a == "-h")
      c.help = true;
    else if (a == "--version")
      c.version = true;
    else if (a == "--licenses")
      c.licenses = true;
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
      if (!*v) {
        error = "--content needs a folder";
        return std::nullopt;
      }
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
      if (!(v = need(i)) || !seconds("--at", v, c.at)) return std::nullopt;
    } else if (a == "--seconds") {
      if (!(v = need(i)) || !seconds("--seconds", v, c.seconds)) return std::nullopt;
    } else if (a == "--seed") {
      if (!(v = need(i))) return std::nullopt;
      unsigned long long n = 0;
      if (!whole(v, 0, 4294967295ull, n)) {
        error = std::string("--seed: expected a whole number from 0 to 4294967295, found \"") + v +
                "\"";
        return std::nullopt;
      }
      c.seed = static_cast<unsigned>(n);
    } else if (a == "--size") {
      if (!(v = need(i))) return std::nullopt;
      const char* x = std::strchr(v, 'x');
      std::string w = x ? std::string(v, x) : std::string(v);
      unsigned long long width = 0, height = 0;
      if (!x || !whole(w.c_str(), 64, 16384, width) || !whole(x + 1, 64, 16384, height)) {
        error = std::string("--size: expected WIDTHxHEIGHT, each from 64 to 16384, found \"") + v +
                "\"";
        return std::nullopt;
      }
      // The window's picture is kept a few times over (back buffers, a
      // frame read back for a screenshot): beyond an 8K screen's pixels
      // that is gigabytes, for no screen there is.
      if (width * height > kMostWindowPixels) {
        error = std::string("--size: at most ") + std::to_string(kMostWindowPixels) +
                " pixels (7680x4320, an 8K screen), found \"" + v + "\"";
        return std::nullopt;
      }
      c.width = static_cast<int>(width);
      c.height = static_cast<int>(height);
    } else if (a.rfind('-', 0) == 0) {
      error = "unknown option: " + a;
      return std::nullopt;
    } else {
      error = "unexpected argument: \"" + a + "\" (options start with --)";
      return std::nullopt;
    }
  }
  // A recording is made of the player's own input: with a replay or a
  // locate there is none, and it would be written empty (over the replay's
  // own file, were it given twice).
  if (!c.record.empty() && (!c.replay.empty() || !c.locate.empty())) {
    error = std::string("--record cannot be used with ") +
            (!c.replay.empty() ? "--replay (copy the recording instead)" : "--locate") +
            ": it records the player's own input";
    return std::nullopt;
  }
  return c;
}

}  // namespace kc
