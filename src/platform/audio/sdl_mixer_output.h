#pragma once
// Sound through SDL_mixer: effects as chunks on 24 channels (decoded once per
// clip and kept), music streamed from its file.
// Every voice is mixed with headroom and the finished mix goes through a soft
// limiter (soft_limiter.h), so sounds starting together never clip.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/content_file.h"
#include "platform/app/log.h"
#include "platform/audio/audio_output.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace kc {

class SdlMixerOutput : public AudioOutput {
 public:
  static constexpr int kChannels = 24;
  // nullptr (logged once to `log`) when there is no sound device. Sound
  // files are opened through `files` (empty: from the disk); what cannot be
  // loaded or played is logged to `log`, which must outlive the output.
  static std::unique_ptr<SdlMixerOutput> open(const Log& log, ContentOpener files = {});
  ~SdlMixerOutput() override;
  SdlMixerOutput(const SdlMixerOutput&) = delete;
  SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

  int playEffect(const SoundClip& clip, float volume, bool loop) override;
  void stopEffect(int voice) override;
  void playMusic(const SoundClip& clip, float volume, bool loop) override;
  void stopMusic() override;
  void setMasterVolume(float volume) override;
  void pause() override;
  void resume() override;

 private:
  explicit SdlMixerOutput(const Log& log) : log_(log) {}
  Mix_Chunk* chunk(const SoundClip& clip);
  static int mixVolume(float v);

  const Log& log_;
  bool ownsSdlAudio_ = false;
  ContentOpener files_;
  std::map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr: failed to load, said so once
  Mix_Music* music_ = nullptr;
  std::string musicPath_;
  float musicVolume_ = 1.0f;
  float master_ = 1.0f;
  float headroom_ = 1.0f;  // every voice's gain under the limiter (1: no limiter)
  // A voice is serial * kChannels + channel; the channel remembers its latest
  // voice so a stale stop leaves a newer sound alone.
  std::vector<int> voiceOn_ = std::vector<int>(kChannels, -1);
  std::vector<float> volumeOn_ = std::vector<float>(kChannels, 1.0f);
  int serial_ = 0;
};

}  // namespace kc
