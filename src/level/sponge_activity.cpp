// The sponge: every dirt spot rubbed once uncovers the skin under it; when
// all are done the dirt and the water drops go and the sponge leaves.

#include "level/level3.h"
#include "level/level_parts.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/required_ref.h"
#include "platform/ui/controls.h"

namespace kc {

using namespace level_parts;

namespace {
constexpr Vec3 kSpongePlace{-2.71f, -1.41f, 0};
constexpr Vec3 kSpongeGone{-2.71f, -11.41f, 0};
constexpr float kRestTilt = -40.0f;

SceneObject* spotHolder(SceneObject* dust) { return dust ? dust->child(0) : nullptr; }
}  // namespace

Routine level3::spongeBlink() {
  if (!required(sponge, *this, "sponge")) co_return;
  slideToRest(sponge, kSpongePlace, 0.3f);
  co_await wait(0.1f);
  if (SceneObject* spots = spotHolder(dust)) {
    spots->setActive(true);
    for (SceneObject* spot : spots->children()) {
      spot->setActive(true);
      setSpriteMask(spot, false);
      setCircleCollider(spot, true);
    }
  }
  arm(sponge);
  MaskCounter = 0;
}

void level3::spongeRub(SceneObject* collision) {
  SceneObject* spots = spotHolder(dust);
  if (!collision || !spots || !required(sponge, *this, "sponge")) return;
  ++MaskCounter;
  if (rubSound && !rubSound->isPlaying()) rubSound->play();
  if (bubbles) {
    // Moved first: the foam bursts where it is when it plays.
    bubbles->object().setPosition(collision->position());
    bubbles->play();
  }
  setSpriteMask(collision, true);
  setCircleCollider(collision, false);
  setActive(sliderObject(), true);
  // The spot count is read anew each time, as the content may change it.
  float n = static_cast<float>(spots->childCount());
  if (statusSlider) statusSlider->setValue(statusSlider->value() + 1.0f / n);
  if (MaskCounter < spots->childCount()) return;

  setBoxCollider(sponge->child(0), false);
  setStop(sponge, true);
  setBoxCollider(sponge, false);
  for (SceneObject* spot : spots->children()) {
    spot->setActive(false);
    setSpriteMask(spot, false);
    setCircleCollider(spot, false);
  }
  setActive(dust, false);
  setActive(waterDrops, false);
  sponge->setLocalScale({1, 1, 1});
  sponge->setEuler({0, 0, kRestTilt});
  slideLocal(sponge, kSpongeGone, 0.3f);
  if (statusSlider) statusSlider->setValue(0);
  fillValue = 0;
  setActive(sliderObject(), false);
  celebrate();
  if (bubbles) bubbles->stop();
  if (completion) completion->play();
  if (rubSound) rubSound->stop();
  ++toolCount;
  startRoutine(btnBlink(), "btnBlink");
}

}  // namespace kc
