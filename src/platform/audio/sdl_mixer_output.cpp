#include "platform/audio/sdl_mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/app/log.h"
#include "platform/audio/soft_limiter.h"
#include "platform/audio/sound_catalog.h"

namespace kc {

namespace {
// Runs on the audio thread over each finished block of the mix.
void limitMix(void*, Uint8* stream, int bytes) {
  SoftLimiter::process(reinterpret_cast<std::int16_t*>(stream),
                       static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}
}  // namespace

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::open(const Log& log, ContentOpener files) {
  bool ownsSdlAudio = false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log.warning(std::string("sound: no audio device (") + SDL_GetError() + "); playing silently");
      return nullptr;
    }
    ownsSdlAudio = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log.warning(std::string("sound: cannot open the mixer (") + Mix_GetError() +
                "); playing silently");
    Mix_Quit();
    if (ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlMixerOutput> out(new SdlMixerOutput(log));
  out->ownsSdlAudio_ = ownsSdlAudio;
  // The limiter works on 16-bit samples; a device that insists on another
  // format gets the mix as it comes.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 1 && format == AUDIO_S16SYS) {
    out->headroom_ = SoftLimiter::kHeadroom;
    Mix_SetPostMix(limitMix, nullptr);
  }
  out->files_ = std::move(files);
  return out;
}

// Only an opened mixer is ever constructed, so there is always something to close.
SdlMixerOutput::~SdlMixerOutput() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerOutput::mixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlMixerOutput::chunk(const SoundClip& clip) {
  auto it = chunks_.find(clip.path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (clip.seconds > SoundCatalog::kLongestEffectSeconds) {
    // Decoded whole, an hour of sound is gigabytes: such a clip is music.
    log_.warning("sound: " + clip.path + " is " + std::to_string(std::lround(clip.seconds)) +
                 " s long; an effect plays at most " +
                 std::to_string(std::lround(SoundCatalog::kLongestEffectSeconds)) +
                 " s (longer sounds play as music)");
  } else {
    // The mixer closes the file, loaded or not.
    c = Mix_LoadWAV_RW(openContentFile(files_, clip.path), 1);
    if (!c) log_.warning("sound: cannot load " + clip.path + ": " + Mix_GetError());
  }
  chunks_[clip.path] = c;  // a failure is remembered, so it is reported once
  return c;
}

int SdlMixerOutput::playEffect(const SoundClip& clip, float volume, bool loop) {
  Mix_Chunk* c = chunk(clip);
  if (!c) return -1;
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return -1;  // every channel busy: this one is dropped
  Mix_Volume(ch, mixVolume(volume * master_ * headroom_));
  serial_ = (serial_ + 1) % (1 << 24);
  int voice = serial_ * kChannels + ch;
  voiceOn_[static_cast<std::size_t>(ch)] = voice;
  volumeOn_[static_cast<std::size_t>(ch)] = volume;
  return voice;
}

void SdlMixerOutput::stopEffect(int voice) {
  if (voice < 0) return;
  int ch = voice % kChannels;
  if (voiceOn_[static_cast<std::size_t>(ch)] != voice) return;
  voiceOn_[static_cast<std::size_t>(ch)] = -1;
  Mix_HaltChannel(ch);
}

void SdlMixerOutput::playMusic(const SoundClip& clip, float volume, bool loop) {
  if (!music_ || musicPath_ != clip.path) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // Streamed: the mixer keeps the file open while it plays and closes it.
    music_ = Mix_LoadMUS_RW(openContentFile(files_, clip.path), 1);
    musicPath_ = clip.path;
    if (!music_) {
      log_.warning("sound: cannot load music " + clip.path + ": " + Mix_GetError());
      return;
    }
  }
  musicVolume_ = volume;
  Mix_VolumeMusic(mixVolume(volume * master_ * headroom_));
  if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
    log_.warning("sound: cannot play music " + clip.path + ": " + Mix_GetError());
}

void SdlMixerOutput::stopMusic() { Mix_HaltMusic(); }

void SdlMixerOutput::pause() {
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlMixerOutput::resume() {
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

void SdlMixerOutput::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  for (int ch = 0; ch < kChannels; ++ch)
    if (voiceOn_[static_cast<std::size_t>(ch)] >= 0)
      Mix_Volume(ch, mixVolume(volumeOn_[static_cast<std::size_t>(ch)] * master_ * headroom_));
  Mix_VolumeMusic(mixVolume(musicVolume_ * master_ * headroom_));
}

}  // namespace kc
