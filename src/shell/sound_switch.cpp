/*
 * Handles a press on a music switch: swaps the pressed control's image, stores the matching
 * setting and flips the screen's own flag.
 */
#include "shell/sound_switch.h"

#include "platform/engine/engine.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"
#include "shell/settings_keys.h"

namespace kc {

void pressSoundSwitch(Engine& engine, bool& isSound, SpriteRef soundOn, SpriteRef soundOff) {
  SceneObject* pressed = engine.ui().selected();
  Image* face = pressed ? pressed->get<Image>() : nullptr;
  // Leaving before the flip keeps isSound in step with the face and setting last written.
  if (!face) return;
  // True means the previous press on this screen stored music off.
  if (isSound) {
    face->sprite = soundOn;
    engine.settings().setInt(kBgSoundKey, kMusicOn);
  } else {
    face->sprite = soundOff;
    engine.settings().setInt(kBgSoundKey, kMusicOff);
  }
  isSound = !isSound;
}

}  // namespace kc
