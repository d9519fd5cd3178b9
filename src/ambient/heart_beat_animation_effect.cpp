/*
 * Pulses an object's scale through a flag and a coroutine: onFrame turns a raised animationFlag
 * into one run of animatePulse, which grows, shrinks and raises the flag again for the next beat.
 */
#include "ambient/heart_beat_animation_effect.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace kc {

float smoothstep(float a, float b, float p) {
  float u = std::clamp(p, 0.0f, 1.0f);
  float s = u * u * (3.0f - 2.0f * u);
  return b * s + a * (1.0f - s);
}

void HeartBeatAnimationEffect::arm() {
  animationFlag = true;
  Vec3 s = object().localScale();
  startScaleX = s.x;
  startScaleY = s.y;
  endScaleX = startScaleX * intensity;
  endScaleY = startScaleY * intensity;
}

void HeartBeatAnimationEffect::onFrame() {
  if (!animationFlag) return;
  // Cleared before the start, so later frames don't launch a second pulse while this one runs.
  animationFlag = false;
  startRoutine(animatePulse(&object()), "animatePulse");
}

Routine HeartBeatAnimationEffect::animatePulse(SceneObject* _btn) {
  co_await wait(delay);
  float t = 0;
  while (t <= 1.0f) {
    t += engine().deltaTime() * 5.5f * animSpeed;
    Vec3 s = _btn->localScale();
    _btn->setLocalScale(
        {smoothstep(startScaleX, endScaleX, t), smoothstep(startScaleY, endScaleY, t), s.z});
    co_await nextFrame();
  }
  float r = 0;
  // Holds after the swell because smoothstep returns exactly endScaleX once t reaches 1; the
  // startScaleX test below relies on the same.
  if (_btn->localScale().x >= endScaleX) {
    while (r <= 1.0f) {
      r += engine().deltaTime() * 2.0f * animSpeed;
      Vec3 s = _btn->localScale();
      _btn->setLocalScale(
          {smoothstep(endScaleX, startScaleX, r), smoothstep(endScaleY, startScaleY, r), s.z});
      co_await nextFrame();
    }
  }
  if (_btn->localScale().x <= startScaleX) {
    co_await wait(0.1f);
    animationFlag = true;
  }
}

}  // namespace kc
