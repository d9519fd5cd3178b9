#pragma once
// The game is laid out for a landscape screen. In a portrait window (taller
// than wide) nothing would fit, so the screen shows one friendly picture
// asking to turn the device instead, and the game waits until it is turned.

#include "platform/math/vec.h"

namespace kc {

class SpriteCatalog;
struct DrawList;

// Whether the screen is the wrong way round for the game.
inline bool wantsTurning(Vec2 screen) { return screen.y > screen.x; }

// Replaces the frame's drawing with the picture, on a soft background.
void drawTurnDevicePicture(Vec2 screen, SpriteCatalog& sprites, DrawList& list);

}  // namespace kc
