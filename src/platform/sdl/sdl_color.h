#pragma once
// The game's colours (0 to 1 a channel) as SDL takes them (0 to 255).

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/math/vec.h"

namespace kc {

inline Uint8 sdlChannel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color sdlColor(Color c) {
  return {sdlChannel(c.r), sdlChannel(c.g), sdlChannel(c.b), sdlChannel(c.a)};
}

}  // namespace kc
