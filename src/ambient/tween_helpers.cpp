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

namespace {
TweenRequest base(SceneObject& o, TweenKind kind, Vec3 end, float time, EaseType e, LoopType l) {
  TweenRequest r;
  r.target = &o;
  r.kind = kind;
  r.end = end;
  r.duration = time;
  r.ease = e;
  r.loop = l;
  return r;
}
}  // namespace

TweenRequest MoveHelperGen::makeRequest() {
  TweenRequest r = base(object(), TweenKind::MoveTo, FinalScale, time, easeType, loopType);
  r.local = true;
  return r;
}

TweenRequest RotateHelper::makeRequest() {
  TweenRequest r = base(object(), TweenKind::RotateTo, FinalScale, time, easeType, loopType);
  r.delay = delay;
  return r;
}

TweenRequest ScaleHelper2::makeRequest() {
  return base(object(), TweenKind::ScaleTo, FinalScale, time, easeType, loopType);
}

}  // namespace kc
