#pragma once
// The music switch of the menu and the two selection screens. It only writes
// the setting; the exit panel, which carries the music, follows the setting
// within a frame.
//
// `isSound` starts false on every screen and is never read from the setting:
// the first press on a freshly opened screen always stores 1 (music off) and
// shows the off face, the next stores 0, and so on alternately.

#include "platform/render/sprite_asset.h"

namespace kc {

class Engine;
class SceneObject;

// The switch that was just pressed is the interface's selected control; its
// image takes the new face. Without a selected control carrying an image,
// nothing changes.
void pressSoundSwitch(Engine& engine, bool& isSound, SpriteRef soundOn, SpriteRef soundOff);

}  // namespace kc
