#pragma once
// Where sounds actually go. The audio system decides what plays and for how
// long (in game time); an output only makes it audible. The headless output
// is silent, so tests and the no-display demo run without a sound device.

#include "platform/audio/sound_player.h"

namespace kc {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts a sound effect; returns a voice for stopEffect, or -1 when nothing plays.
  virtual int playEffect(const SoundClip& clip, float volume, bool loop) = 0;
  // Stops a voice if it is still the one playing there (a finished voice's
  // channel may already carry another sound).
  virtual void stopEffect(int voice) = 0;
  // Background music: one stream at a time; a new one replaces the old.
  virtual void playMusic(const SoundClip& clip, float volume, bool loop) = 0;
  virtual void stopMusic() = 0;
  // Overall volume, 0 (silent) to 1, applied to every voice and the music.
  virtual void setMasterVolume(float volume) = 0;
  // Holds every voice and the music where they are (the game went to the
  // background), and lets them go on from there.
  virtual void pause() = 0;
  virtual void resume() = 0;
};

class SilentOutput : public AudioOutput {
 public:
  int playEffect(const SoundClip&, float, bool) override { return -1; }
  void stopEffect(int) override {}
  void playMusic(const SoundClip&, float, bool) override {}
  void stopMusic() override {}
  void setMasterVolume(float) override {}
  void pause() override {}
  void resume() override {}
};

}  // namespace kc
