/*
 * Steers in world space while the pointer is held and by a local tween otherwise; both paths then
 * pass through the same clamp.
 */
#include "ambient/eye_movement.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/tween/tween_system.h"

namespace kc {

namespace {
constexpr float kHalfBox = 0.07f;
}

void EyeMovement::onCreated() { StartPos = object().localPosition(); }

void EyeMovement::onFrame() {
  Engine& e = engine();
  if (e.input().pointerHeld()) {
    clickPosition = e.screenToWorld(e.input().pointerScreen());
    clickPosition.z = 0;
    object().setPosition(moveTowards(object().position(), clickPosition, e.deltaTime()));
  } else {
    // Sent every frame while up; the tween facility drops the repeats.
    e.tweens().request(
        TweenRequest::moveTo(object(), StartPos, 0.5f).ease(EaseType::linear).local());
  }
  // Clamping is in local coordinates: with StartPos.x at 1, x stays within 0.93 to 1.07. Local z
  // is set to 0 each frame.
  Vec3 p = object().localPosition();
  x = std::clamp(p.x, StartPos.x - kHalfBox, StartPos.x + kHalfBox);
  y = std::clamp(p.y, StartPos.y - kHalfBox, StartPos.y + kHalfBox);
  object().setLocalPosition({x, y, 0});
}

}  // namespace kc
