#pragma once
// A hidden window on SDL's offscreen driver for tests that look at pixels.

#include <cstdlib>
#include <string>

#include "harness.h"
#include "platform/sdl/sdl_window.h"

namespace kc::test {

// False, with the reason in `error`, when this machine cannot open one.
inline bool openOffscreen(SdlWindow& window, int width, int height, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  return window.open(o, contentDir(), error);
}

}  // namespace kc::test
