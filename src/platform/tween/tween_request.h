#pragma once
// A request to animate one property of one scene object. Handed over and forgotten.

#include <optional>
#include <string>

#include "platform/math/vec.h"
#include "platform/tween/ease.h"

namespace kc {

class SceneObject;

enum class TweenKind { MoveTo, MoveFrom, ScaleTo, RotateTo, Value, PunchPosition, PunchScale };

// A handler called by name when the tween ends a pass (completion) or every
// frame (update, value tweens). `receiver` null means the tween's target.
// A handler that is given must have a name; `receiverGiven` with a null
// receiver is a request error (refused with a logged error).
struct TweenHandler {
  std::string name;
  SceneObject* receiver = nullptr;
  bool receiverGiven = false;
  std::optional<float> param;  // an integer parameter arrives as the float of the same value
};

struct TweenRequest {
  SceneObject* target = nullptr;
  TweenKind kind = TweenKind::MoveTo;
  Vec3 end{};           // move/scale/rotate (Euler degrees)/punch amount; move from: start point
  float fromValue = 0;  // value requests
  float toValue = 0;
  float duration = 1.0f;
  float delay = 0.0f;
  std::optional<EaseType> ease;  // default: easeOutExpo; value: linear; punch: always punch
  LoopType loop = LoopType::none;
  bool local = false;  // move and rotate on local values; scale is always local
  std::optional<TweenHandler> onComplete;
  std::optional<TweenHandler> onUpdate;  // required for value requests

  // Convenience builders.
  static TweenRequest moveTo(SceneObject& o, Vec3 to, float duration, EaseType e,
                             bool local = false) {
    TweenRequest r;
    r.target = &o;
    r.kind = TweenKind::MoveTo;
    r.end = to;
    r.duration = duration;
    r.ease = e;
    r.local = local;
    return r;
  }
  static TweenRequest scaleTo(SceneObject& o, Vec3 to, float duration, EaseType e) {
    TweenRequest r = moveTo(o, to, duration, e);
    r.kind = TweenKind::ScaleTo;
    return r;
  }
  static TweenRequest punchScale(SceneObject& o, Vec3 amount, float duration) {
    TweenRequest r;
    r.target = &o;
    r.kind = TweenKind::PunchScale;
    r.end = amount;
    r.duration = duration;
    return r;
  }
  static TweenRequest punchPosition(SceneObject& o, Vec3 amount, float duration) {
    TweenRequest r = punchScale(o, amount, duration);
    r.kind = TweenKind::PunchPosition;
    return r;
  }
};

}  // namespace kc
