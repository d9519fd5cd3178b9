#pragma once
// The music switch of the menu and the two selection screens. It only writes
// the setting; the exit panel, which carries the music, follows the setting
// within a frame.
//
// `isSound` is true while the music is off. A screen matches it (and the
// switch's face) to the stored setting when it opens, so that the switch never
// shows a face that contradicts what the player hears, and every press
// really flips the music.

#include "platform/render/sprite_asset.h"

namespace kc {

class Engine;
class SceneObject;

// The switch that was just pressed is the interface's selected control; its
// image takes the new face. Without a selected control carrying an image,
// nothing changes.
void pressSoundSwitch(Engine& engine, bool& isSound, SpriteRef soundOn, SpriteRef soundOff);

// When a screen opens: `isSound` from the setting, and the matching face on
// `switchObject`'s image when the screen names its switch.
void syncSoundSwitch(Engine& engine, bool& isSound, SceneObject* switchObject, SpriteRef soundOn,
                     SpriteRef soundOff);

}  // namespace kc
