#pragma once
// The sound bank: the girl's spoken phrases, one picked at random whenever a
// step of the care level is done. The level reaches it through `instance`.

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class SoundPlayer;

class SoundsManagerr : public Component {
 public:
  static Weak<SoundsManagerr> instance;
  std::vector<SoundPlayer*> ExpressionSound;

  static void describe(TypeBuilder<SoundsManagerr>& t);
  void onStarted() override;

  // Plays one phrase chosen uniformly at random; nothing when there are none.
  void speakingSound();

 private:
  static SoundsManagerr* Instance() { return instance.get(); }
};

}  // namespace kc
