/*
 * Plays a random phrase from a list that the content fills, and publishes the running component
 * through a static reference set at its start.
 */
#include "shell/sounds_managerr.h"

#include "platform/app/app_services.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"

namespace kc {

Weak<SoundsManagerr> SoundsManagerr::instance;

void SoundsManagerr::describe(TypeBuilder<SoundsManagerr>& t) {
  t.field("ExpressionSound", &SoundsManagerr::ExpressionSound)
      .op("speakingSound", &SoundsManagerr::speakingSound);
}

void SoundsManagerr::onStarted() { instance = this; }

void SoundsManagerr::speakingSound() {
  if (ExpressionSound.empty()) return;
  // The upper bound is exclusive: four phrases give an index from 0 to 3.
  int i = engine().app().randomRange(0, static_cast<int>(ExpressionSound.size()));
  // An unset entry can still be drawn, and that call is then silent.
  if (SoundPlayer* phrase = ExpressionSound[i]) phrase->play();
}

}  // namespace kc
