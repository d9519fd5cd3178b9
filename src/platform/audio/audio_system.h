#pragma once
// Plays the sound players' clips through an output: silent by default (tests,
// headless runs), SDL_mixer in the window. What "is playing" means is decided
// here in game time, never by asking the device, so both give the same answers.

#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/scene/component.h"

namespace kc {
class Assets;
class Log;
struct FrameClock;

class AudioSystem {
 public:
  // Clips are read from `assets`; what plays is judged by `clock`'s game time.
  AudioSystem(const Assets& assets, Log& log, const FrameClock& clock);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Opens the sound device. Without one, logs once and stays silent.
  // Returns whether sound is now audible.
  bool useSdlMixer();
  // Hands playback to another output; the music playing now goes on there.
  void setOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput& output() { return *output_; }

  // Releases voices whose clip has run out in game time.
  void update(float gameDelta);

  // Called by SoundPlayer.
  void play(SoundPlayer& player);
  void stop(SoundPlayer& player);
  SoundPlayer* currentMusic() const { return music_.get(); }

  // 0 mutes everything, 1 is full volume.
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }

  // Holds all sound while the game is in the background; voices keep their
  // places and go on when resumed.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

 private:
  void releaseVoice(SoundPlayer& player);

  const Assets& assets_;
  Log& log_;
  const FrameClock& clock_;
  std::unique_ptr<AudioOutput> output_;
  Weak<SoundPlayer> music_;
  std::vector<Weak<SoundPlayer>> sounding_;  // effects holding a voice
  float master_ = 1.0f;
  bool paused_ = false;
};
}  // namespace kc
