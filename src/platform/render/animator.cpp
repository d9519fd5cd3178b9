/*
 * Offsets the object's scale or rotation by a sine wave each frame, computed from rest values
 * captured on the motion's first frame. Stopping, switching off or playing another state puts
 * those values back.
 */
#include "platform/render/animator.h"

#include <cmath>

#include "platform/scene/scene_graph.h"

namespace kc {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("state", &Animator::state)
      .field("time", &Animator::time)
      .op("play", &Animator::playState);
}

void Animator::restore() {
  if (!holding_) return;
  object().setLocalScale(restScale_);
  object().setLocalRotation(restRotation_);
  holding_ = false;
}

void Animator::play(const std::string& stateName, int /*layer*/, float normalisedTime) {
  restore();
  state = stateName;
  float period = state == "wiggle" ? kWigglePeriod : kBouncePeriod;
  // A fraction of the period becomes seconds: 0.5 of a wiggle is 0.3.
  time = normalisedTime * period;
}

void Animator::onDisabled() { restore(); }

void Animator::onFrame() {
  if (!moves()) {
    restore();
    return;
  }
  // The capturing frame leaves time alone, so the motion starts exactly where play set it.
  if (!holding_) {
    restScale_ = object().localScale();
    restRotation_ = object().localRotation();
    holding_ = true;
  } else {
    time += scene().clock().delta;
  }
  if (state == "bounce") {
    // Scaling from rest keeps k within 0.96 to 1.04 without drift.
    float k = 1 + kBounceAmount * std::sin(kTwoPi * time / kBouncePeriod);
    object().setLocalScale({restScale_.x * k, restScale_.y * k, restScale_.z});
  } else {
    float a = kWiggleDegrees * std::sin(kTwoPi * time / kWigglePeriod);
    object().setLocalRotation(restRotation_ * Quat::aboutZ(a));
  }
}

}  // namespace kc
