// The spray: held over the head, every physics step brings the progress a
// little closer to 1 and fades the water drops in; at 0.9 the spray leaves.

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
constexpr Vec3 kSprayPlace{-2.71f, -1.41f, 0};
constexpr Vec3 kSprayGone{-2.71f, -11.41f, 0};
constexpr float kStepShare = 0.009f;  // of what is left to go, per step
constexpr float kDone = 0.9f;

ParticleEffect* effectOn(SceneObject* o) { return o ? o->get<ParticleEffect>() : nullptr; }
}  // namespace

Routine level3::sprayBlink() {
  slideToRest(spray, kSprayPlace, 0.3f);
  co_await wait(0.5f);
  arm(spray);
}

void level3::sprayApply() {
  if (!spray || !statusSlider) return;
  if (spraySound && !spraySound->isPlaying()) spraySound->play();
  ParticleEffect* mist = effectOn(spray->child(0));
  if (mist && !mist->isPlaying()) mist->play();
  setActive(sliderObject(), true);
  fillValue = fillValue + (1 - fillValue) * kStepShare;
  statusSlider->setValue(fillValue);
  SpriteRenderer* drops = waterDrops ? waterDrops->get<SpriteRenderer>() : nullptr;
  if (drops) {
    cl = drops->color;
    cl.a = statusSlider->value();
    drops->color = cl;
  }
  if (fillValue < kDone) return;

  setBoxCollider(headCollider, false);
  setBoxCollider(spray, false);
  setPulse(spray, false);
  setStop(spray, true);
  if (drops) {
    cl = drops->color;
    cl.a = 1;
    drops->color = cl;
  }
  spray->setRotation(Quat{});
  slideLocal(spray, kSprayGone, 0.3f);
  if (mist) mist->stop();
  statusSlider->setValue(0);
  fillValue = 0;
  setActive(sliderObject(), false);
  celebrate();
  if (completion) completion->play();
  if (spraySound) spraySound->stop();
  ++toolCount;
  startRoutine(btnBlink(), "btnBlink");
}

}  // namespace kc
