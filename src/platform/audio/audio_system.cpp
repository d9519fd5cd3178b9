#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/app/assets.h"
#include "platform/audio/sdl_mixer_output.h"
#include "platform/scene/frame_clock.h"

namespace kc {

AudioSystem::AudioSystem(const Assets& assets, Log& log, const FrameClock& clock)
    : assets_(assets), log_(log), clock_(clock), output_(std::make_unique<SilentOutput>()) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::useSdlMixer() {
  // Asked at each load, so an opener set later (packed content) is the one used.
  const Assets& assets = assets_;
  auto mixer = SdlMixerOutput::open(
      log_, [&assets](const std::string& path) { return openContentFile(assets.opener(), path); });
  if (!mixer) return false;  // open() has said why; the game carries on silently
  setOutput(std::move(mixer));
  return true;
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
  if (!output) output = std::make_unique<SilentOutput>();
  output_ = std::move(output);
  output_->setMasterVolume(master_);
  // Voices belonged to the old output; players keep their game-time state.
  for (auto& w : sounding_)
    if (SoundPlayer* p = w.get()) p->channel = -1;
  sounding_.clear();
  // The tune that is playing goes on in the new output: the music started by
  // the first scene must be heard once the sound device opens after it.
  if (SoundPlayer* m = music_.get(); m && m->isPlaying() && m->clip)
    output_->playMusic(*m->clip, std::clamp(m->volume, 0.0f, 1.0f), m->loop);
  if (paused_) output_->pause();
}

void AudioSystem::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused_)
    output_->pause();
  else
    output_->resume();
}

void AudioSystem::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  output_->setMasterVolume(master_);
}

void AudioSystem::play(SoundPlayer& p) {
  releaseVoice(p);
  if (!p.clip) {
    p.startedAt = -1;
    return;
  }
  p.startedAt = clock_.time;
  float volume = std::clamp(p.volume, 0.0f, 1.0f);
  if (p.music) {
    // One background tune at a time: the newcomer takes over.
    if (SoundPlayer* old = music_.get(); old && old != &p) old->startedAt = -1;
    music_ = &p;
    output_->playMusic(*p.clip, volume, p.loop);
    if (paused_) output_->pause();  // started in the background: heard on coming back
    return;
  }
  p.channel = output_->playEffect(*p.clip, volume, p.loop);
  if (paused_) output_->pause();
  if (p.channel < 0) return;
  for (auto& w : sounding_)
    if (w.get() == &p) return;
  sounding_.emplace_back(&p);
}

void AudioSystem::stop(SoundPlayer& p) {
  releaseVoice(p);
  p.startedAt = -1;
}

void AudioSystem::releaseVoice(SoundPlayer& p) {
  if (music_.get() == &p) {
    output_->stopMusic();
    music_ = nullptr;
  }
  if (p.channel >= 0) {
    output_->stopEffect(p.channel);
    p.channel = -1;
  }
}

void AudioSystem::update(float /*gameDelta*/) {
  // A voice whose clip has run out in game time is free: forget it, so a late
  // stop() never reaches a channel that now carries another sound.
  sounding_.erase(std::remove_if(sounding_.begin(), sounding_.end(),
                                 [](const Weak<SoundPlayer>& w) {
                                   SoundPlayer* p = w.get();
                                   if (!p || p->channel < 0) return true;
                                   if (p->isPlaying()) return false;
                                   p->channel = -1;
                                   return true;
                                 }),
                  sounding_.end());
  if (SoundPlayer* m = music_.get(); m && !m->isPlaying()) {
    output_->stopMusic();
    music_ = nullptr;
  }
}

}  // namespace kc
