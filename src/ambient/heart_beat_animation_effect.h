#pragma once
// Beats like a heart: swells quickly to `intensity` times its resting scale,
// settles slowly, rests 0.1 s, again and again while enabled.

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class HeartBeatAnimationEffect : public Component {
 public:
  float intensity = 1.1f;
  float animSpeed = 1.0f;
  float delay = 0.0f;
  static void describe(TypeBuilder<HeartBeatAnimationEffect>& t) {
    t.field("intensity", &HeartBeatAnimationEffect::intensity)
        .field("animSpeed", &HeartBeatAnimationEffect::animSpeed)
        .field("delay", &HeartBeatAnimationEffect::delay);
  }
  void onEnabled() override { arm(); }
  void onStarted() override { arm(); }
  void onFrame() override;
  float restingX() const { return startScaleX; }

 private:
  void arm();
  Routine animatePulse(SceneObject* _btn);
  bool animationFlag = false;
  float startScaleX = 0, startScaleY = 0, endScaleX = 0, endScaleY = 0;
};

// b·s + a·(1 − s) with s = 3u² − 2u³, u = p clamped to [0, 1]: exactly b at p >= 1.
float smoothstep(float a, float b, float p);

}  // namespace kc
