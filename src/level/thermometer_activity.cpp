// The thermometer: dropped on the girl's mouth it flies into place, is swapped
// for the one drawn on her face while it beeps, then leaves; the level is done.

#include "level/level3.h"
#include "level/level_parts.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/scene/required_ref.h"
#include "platform/tween/tween_system.h"

namespace kc {

using namespace level_parts;

namespace {
constexpr Vec3 kThermometerPlace{-2.57f, -1.34f, 0};
constexpr Vec3 kThermometerGone{-2.57f, -11.34f, 0};
constexpr float kFlight = 0.3f;
constexpr float kMeasure = 3.5f;
}  // namespace

Routine level3::thermoBlink() {
  if (!required(thermometer, *this, "thermometer")) co_return;
  slideToRest(thermometer, kThermometerPlace, 0.3f);
  co_await wait(0.5f);
  arm(thermometer);
}

void level3::thermometerApply() { startRoutine(checkTemprature(), "checkTemprature"); }

Routine level3::checkTemprature() {
  if (!required(thermometer, *this, "thermometer") || !required(dummyThermo, *this, "dummyThermo"))
    co_return;
  setBoxCollider(dummyThermo, false);
  setBoxCollider(thermometer, false);
  setPulse(thermometer, false);
  setStop(thermometer, true);
  // Not local: it lands on the mouth wherever the girl stands.
  TweenSystem& tweens = engine().tweens();
  tweens.request(TweenRequest::moveTo(*thermometer, dummyThermo->position(), kFlight)
                     .ease(EaseType::easeInCubic));
  tweens.request(TweenRequest::scaleTo(*thermometer, dummyThermo->localScale(), kFlight)
                     .ease(EaseType::easeInCubic));
  co_await wait(kFlight);

  setActive(at(lips, 0), true);
  setActive(at(lips, 1), false);
  setActive(at(eyeBlinks, 0), false);
  setSpriteShown(at(eyeBlinks, 1), true);
  thermometer->setActive(false);
  setSpriteShown(dummyThermo, true);
  co_await wait(0.5f);

  if (thermoSound) thermoSound->play();
  co_await wait(kMeasure);

  if (thermoSound) thermoSound->stop();
  thermometer->setActive(true);
  setSpriteShown(dummyThermo, false);
  slideLocal(thermometer, kThermometerGone, 0.3f);
  co_await wait(0.5f);

  celebrate();
  if (completion) completion->play();
  markDone(toolCount);
  setPulse(NextBtn, true);
}

}  // namespace kc
