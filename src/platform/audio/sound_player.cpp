/*
 * Plays and stops a component's clip through the AudioSystem service, while the answer to "is it
 * playing" comes from game time and the clip's length alone.
 */
#include "platform/audio/sound_player.h"

#include "platform/audio/audio_system.h"
#include "platform/scene/scene_graph.h"

namespace kc {

void SoundPlayer::describe(TypeBuilder<SoundPlayer>& t) {
  t.field("clip", &SoundPlayer::clip)
      .field("volume", &SoundPlayer::volume)
      .field("loop", &SoundPlayer::loop)
      .field("playOnEnable", &SoundPlayer::playOnEnable)
      .field("music", &SoundPlayer::music)
      .op("play", &SoundPlayer::play)
      .op("stop", &SoundPlayer::stop);
}

void SoundPlayer::play() {
  if (!isOn()) return;
  scene().service<AudioSystem>().play(*this);
}

void SoundPlayer::stop() {
  if (startedAt < 0 && channel < 0) return;
  scene().service<AudioSystem>().stop(*this);
}

bool SoundPlayer::isPlaying() const {
  if (startedAt < 0 || !clip) return false;
  if (loop) return true;
  // With startedAt 10 and a clip of 2.5 s this is true at 12.4 and false from 12.5 on.
  return scene().clock().time - startedAt < clip->seconds;
}

void SoundPlayer::onEnabled() {
  if (playOnEnable) play();
}

void SoundPlayer::onDisabled() { stop(); }

void SoundPlayer::onDestroyed() { stop(); }

}  // namespace kc
