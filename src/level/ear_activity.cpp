// The ear cleaner: held on the ear dirt, every physics step fades the dirt
// and fills the progress bar; at 0.9 the ear is clean and the tool leaves.

#include "level/level3.h"
#include "level/level_parts.h"
#include "platform/audio/sound_player.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/engine/engine.h"
#include "platform/ui/controls.h"

namespace kc {

using namespace level_parts;

namespace {
constexpr Vec3 kEarCleanerPlace{-2.71f, -1.41f, 0};
constexpr Vec3 kEarCleanerGone{-2.71f, -11.41f, 0};
constexpr float kStepShare = 0.009f;
constexpr float kDone = 0.9f;
}  // namespace

Routine level3::earCleanerBlink() {
  slideToRest(earCleaner, kEarCleanerPlace, 0.3f);
  co_await wait(0.5f);
  arm(earCleaner);
}

void level3::cleanEar() {
  if (!earCleaner || !statusSlider) return;
  if (rubSound && !rubSound->isPlaying()) rubSound->play();
  SceneObject* sparkleObject = earCleaner->child(1);
  ParticleEffect* sparkle = sparkleObject ? sparkleObject->get<ParticleEffect>() : nullptr;
  if (sparkle) sparkle->play();
  setActive(sliderObject(), true);
  fillValue = fillValue + (1 - fillValue) * kStepShare;
  statusSlider->setValue(fillValue);
  SpriteRenderer* dirt = dustEar ? dustEar->get<SpriteRenderer>() : nullptr;
  if (dirt) {
    cl = dirt->color;
    cl.a = 1 - statusSlider->value();
    dirt->color = cl;
  }
  if (fillValue < kDone) return;

  setBoxCollider(dustEar, false);
  setBoxCollider(earCleaner, false);
  setPulse(earCleaner, false);
  setStop(earCleaner, true);
  if (dirt) {
    cl = dirt->color;
    cl.a = 0;
    dirt->color = cl;
  }
  slideLocal(earCleaner, kEarCleanerGone, 0.3f);
  if (sparkle) sparkle->stop();
  statusSlider->setValue(0);
  fillValue = 0;
  setActive(sliderObject(), false);
  celebrate();
  if (completion) completion->play();
  if (rubSound) rubSound->stop();
  ++toolCount;
  startRoutine(btnBlink(), "btnBlink");
}

}  // namespace kc
