/*
 * Ties each ambient component type to the string that scene files use for it. The strings are
 * independent of the C++ names, so a class can be renamed here without touching scene data.
 */
#include "ambient/ambient_components.h"
#include "ambient/eye_close.h"
#include "ambient/eye_movement.h"
#include "ambient/heart_beat_animation_effect.h"
#include "ambient/rotate.h"
#include "ambient/scale_helper2.h"
#include "ambient/shake_position.h"
#include "ambient/tween_helpers.h"

namespace kc {

void registerAmbientComponents(Registry& r) {
  r.add<MoveHelperGen>("MoveHelperGen");
  r.add<RotateHelper>("RotateHelper");
  r.add<ScaleHelper2>("ScaleHelper2");
  r.add<Rotate>("Rotate");
  r.add<ShakePosition>("ShakePosition");
  r.add<EyeClose>("EyeClose");
  r.add<EyeMovement>("EyeMovement");
  r.add<HeartBeatAnimationEffect>("HeartBeatAnimationEffect");
}

}  // namespace kc
