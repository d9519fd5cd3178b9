#pragma once
// Sound clips in content/sounds, with their length read from the file header.

#include <map>
#include <memory>
#include <string>

#include "platform/app/content_file.h"
#include "platform/audio/sound_player.h"

namespace kc {

class Assets;

class SoundCatalog {
 public:
  explicit SoundCatalog(const Assets& assets) : assets_(assets) {}
  SoundClipRef get(const std::string& name, std::string& error);
  // No sound of the game comes near this (the music is a tenth of it); a
  // larger file is refused before it is read.
  static constexpr std::size_t kMostSoundBytes = 16u << 20;
  // An effect is decoded whole before it plays: one longer than this is
  // refused (music, streamed, may be as long as it likes).
  static constexpr float kLongestEffectSeconds = 30.0f;

  // Length in seconds of an Ogg Vorbis or WAV file (opened through `open`);
  // < 0 and `error` on failure.
  static float readLength(const std::string& path, std::string& error,
                          const ContentOpener& open = {});

 private:
  const Assets& assets_;
  std::map<std::string, std::unique_ptr<SoundClip>> clips_;
};

}  // namespace kc
