// The step the spray and the ear cleaner share: held on their spot, every
// physics step brings the progress a little closer to 1 and fades a sprite
// with it; at 0.9 the tool is done and leaves.

#include "level/level3.h"
#include "level/level_parts.h"
#include "platform/audio/sound_player.h"
#include "platform/math/quat.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/controls.h"

namespace kc {

using namespace level_parts;

namespace {
constexpr float kStepShare = 0.009f;  // of what is left to go, per step
constexpr float kDone = 0.9f;
constexpr float kLeave = 0.3f;
}  // namespace

void level3::fillWhileHeld(const HeldTool& t) {
  if (!t.tool || !statusSlider) return;
  if (t.sound && !t.sound->isPlaying()) t.sound->play();
  if (t.effect && (t.burstEveryStep || !t.effect->isPlaying())) t.effect->play();
  setActive(sliderObject(), true);
  fillValue = fillValue + (1 - fillValue) * kStepShare;
  statusSlider->setValue(fillValue);
  // The sprite shows the fill (drops coming) or what is left (dirt going).
  auto fade = [&](float filled) {
    if (!t.faded) return;
    cl = t.faded->color;
    cl.a = t.fadeOut ? 1 - filled : filled;
    t.faded->color = cl;
  };
  fade(statusSlider->value());
  if (fillValue < kDone) return;

  setBoxCollider(t.spot, false);
  setBoxCollider(t.tool, false);
  setPulse(t.tool, false);
  setStop(t.tool, true);
  fade(1);
  if (t.upright) t.tool->setRotation(Quat{});
  slideLocal(t.tool, t.gone, kLeave);
  if (t.effect) t.effect->stop();
  statusSlider->setValue(0);
  fillValue = 0;
  setActive(sliderObject(), false);
  celebrate();
  if (completion) completion->play();
  if (t.sound) t.sound->stop();
  ++toolCount;
  startRoutine(btnBlink(), "btnBlink");
}

}  // namespace kc
