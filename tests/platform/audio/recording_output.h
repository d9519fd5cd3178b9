/*
 * Turns the calls it receives into lines of text, in call order, in a vector the caller owns, so a
 * test can compare the whole list at once. That vector must outlive the object.
 */
#pragma once
// An audio output for tests: writes down what it was asked to make audible.

#include <string>
#include <vector>

#include "platform/audio/audio_output.h"

namespace kc::test {

class RecordingOutput : public AudioOutput {
 public:
  explicit RecordingOutput(std::vector<std::string>& log) : log_(log) {}
  int playEffect(const SoundClip& clip, float volume, bool loop) override {
    log_.push_back("effect " + clip.name + (loop ? " loop" : " once") + " " + pct(volume));
    // Numbers start at 1, so the first effect is later stopped as "stop effect 1".
    return ++voices_;
  }
  void stopEffect(int voice) override { log_.push_back("stop effect " + std::to_string(voice)); }
  void playMusic(const SoundClip& clip, float volume, bool loop) override {
    log_.push_back("music " + clip.name + (loop ? " loop" : " once") + " " + pct(volume));
  }
  void stopMusic() override { log_.push_back("stop music"); }
  void setMasterVolume(float volume) override { log_.push_back("master " + pct(volume)); }
  void pause() override { log_.push_back("pause"); }
  void resume() override { log_.push_back("resume"); }

 private:
  // Adding 0.5 before the cut rounds to the nearest percent for volumes of 0 and up.
  static std::string pct(float v) { return std::to_string(static_cast<int>(v * 100 + 0.5f)) + "%"; }
  std::vector<std::string>& log_;
  int voices_ = 0;
};

}  // namespace kc::test
