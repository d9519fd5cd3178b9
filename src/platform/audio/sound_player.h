#pragma once
// A sound source that plays one clip. "Is playing" follows the clip's length
// in game time, with or without a sound device, so tests get the same answers
// as the window. A player that is switched off is silent: switching it off
// stops it, and play() does nothing until it is on again.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

struct SoundClip {
  std::string name;  // relative to content/sounds
  std::string path;
  float seconds = 0;  // length
};
using SoundClipRef = const SoundClip*;

template <>
struct FieldCodec<SoundClipRef> {
  static void read(const Json& j, SoundClipRef& v, LoadContext& c);
};

class SoundPlayer : public Component {
 public:
  SoundClipRef clip = nullptr;
  float volume = 1.0f;
  bool loop = false;
  bool playOnEnable = false;
  bool music = false;  // background music: streamed, one at a time
  static void describe(TypeBuilder<SoundPlayer>& t);

  void play();  // from the start, also when already playing
  void stop();
  bool isPlaying() const;  // forever when looping, until stopped

  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

  // Used by the audio system.
  double startedAt = -1;  // game time of the last play, < 0 when stopped
  int channel = -1;       // the output's voice for an effect, -1 when none
};

}  // namespace kc
