/*
 * Enabling resumes the object's tweens, then sends whatever request the subclass's makeRequest
 * builds from its fields at that moment, so later field changes count only from the next enabling.
 */
#include "ambient/tween_helpers.h"

#include "ambient/scale_helper2.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween_system.h"

namespace kc {

void LoopingTweenHelper::onEnabled() {
  engine().tweens().resume(object());
  engine().tweens().request(makeRequest());
}

void LoopingTweenHelper::onDisabled() {
  if (!object().destroyed()) engine().tweens().pause(object());
}

TweenRequest MoveHelperGen::makeRequest() {
  // FinalScale serves as a local position here, despite its name.
  return TweenRequest::moveTo(object(), FinalScale, time).ease(easeType).loop(loopType).local();
}

TweenRequest RotateHelper::makeRequest() {
  return TweenRequest::rotateTo(object(), FinalScale, time)
      .ease(easeType)
      .loop(loopType)
      .delay(delay);
}

TweenRequest ScaleHelper2::makeRequest() {
  return TweenRequest::scaleTo(object(), FinalScale, time).ease(easeType).loop(loopType);
}

}  // namespace kc
