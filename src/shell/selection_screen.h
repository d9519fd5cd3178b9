#pragma once
// What the character screen and the level screen share: the fields, the pick,
// the music switch and the tap sparkle. The two differ only in this table:
//
//                  character screen     level screen
//   scene          "girlSelection"      "level1"
//   component      girlSelection        levelSelection
//   pick           girlClick()          levelSelect(name), which first keeps name in LevelName
//   key written    "girlSelected"       "levelSelected"
//   ring's scale   (1, 1, 0)            (0.6, 0.6, 0.6)
//   Next opens     "level1"             the scene in LevelName
//   back           GoToMain: MainScene  GoToSelection: girlSelection

#include "platform/audio/sound_player.h"
#include "platform/math/vec.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_asset.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

struct PickDifferences {
  const char* settingsKey;
  Vec3 ringScale;
};

class SelectionScreen : public Component {
 public:
  ParticleEffect* clickEffect = nullptr;  // burst at a picked item
  SceneObject* circle2 = nullptr;         // the selection ring
  SoundPlayer* completion = nullptr;      // sound of a pick
  int current = 0;                        // number of the last picked item
  SceneObject* Next = nullptr;            // hidden until the first pick; pulses with ScaleHelper2
  SpriteRef SoundOn = nullptr, SoundOff = nullptr;
  SceneObject* FingerEffect = nullptr;

  void SoundSwitch();
  void onFrame() override;

 protected:
  // Opening: the switch follows the setting.
  void openScreen();
  // The pressed item is the interface's selected control; its name is its number.
  void pick(const PickDifferences& d);
  void open(const char* scene);

  template <class T>
  static void describeShared(TypeBuilder<T>& t) {
    t.field("clickEffect", &T::clickEffect)
        .field("circle2", &T::circle2)
        .field("completion", &T::completion)
        .field("current", &T::current)
        .field("Next", &T::Next)
        .field("SoundOn", &T::SoundOn)
        .field("SoundOff", &T::SoundOff)
        .field("FingerEffect", &T::FingerEffect)
        .op("SoundSwitch", &T::SoundSwitch);
  }

 private:
  bool isSound = false;
  Vec3 point{};  // world point of the last tap
};

}  // namespace kc
