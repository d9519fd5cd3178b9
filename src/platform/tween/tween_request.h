#pragma once
// A request to animate one property of one scene object. Handed over and forgotten.
//
// Built in one way: a start that names the kind, the object, the end and the
// duration, then chained setters for whatever differs from the defaults:
//
//   tweens.request(TweenRequest::moveTo(*o, to, 0.3f).ease(EaseType::easeInCubic).local());
//
// Every field and its default lives in TweenRequest::Fields; the facility reads them.

#include <optional>
#include <string>
#include <utility>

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

  // Called on the tween's own target.
  static TweenHandler onTarget(std::string name) { return {std::move(name), nullptr, false, {}}; }
  // Called on `receiver`, which must be there.
  static TweenHandler on(SceneObject* receiver, std::string name) {
    return {std::move(name), receiver, true, {}};
  }
  TweenHandler& with(float value) {
    param = value;
    return *this;
  }
};

class TweenRequest {
 public:
  static constexpr float kDefaultDuration = 1.0f;
  struct Fields {
    SceneObject* target = nullptr;
    TweenKind kind = TweenKind::MoveTo;
    Vec3 end{};           // move/scale/rotate (Euler degrees)/punch amount; move from: start point
    float fromValue = 0;  // value requests
    float toValue = 0;
    float duration = kDefaultDuration;
    float delay = 0.0f;
    std::optional<EaseType> ease;  // default: easeOutExpo; value: linear; punch: always punch
    LoopType loop = LoopType::none;
    bool local = false;  // move and rotate on local values; scale is always local
    std::optional<TweenHandler> onComplete;
    std::optional<TweenHandler> onUpdate;  // required for value requests
  };

  // Starts, one per kind. Positions and rotations are world values unless local().
  static TweenRequest moveTo(SceneObject& o, Vec3 to, float duration = kDefaultDuration) {
    return start(o, TweenKind::MoveTo, to, duration);
  }
  // Places the object at `from` at once (when requested) and brings it back.
  static TweenRequest moveFrom(SceneObject& o, Vec3 from, float duration = kDefaultDuration) {
    return start(o, TweenKind::MoveFrom, from, duration);
  }
  static TweenRequest scaleTo(SceneObject& o, Vec3 to, float duration = kDefaultDuration) {
    return start(o, TweenKind::ScaleTo, to, duration);
  }
  static TweenRequest rotateTo(SceneObject& o, Vec3 eulerDegrees,
                               float duration = kDefaultDuration) {
    return start(o, TweenKind::RotateTo, eulerDegrees, duration);
  }
  // A number from `from` to `to`, handed to the update handler (onUpdate) every frame.
  static TweenRequest value(SceneObject& o, float from, float to,
                            float duration = kDefaultDuration) {
    TweenRequest r = start(o, TweenKind::Value, {}, duration);
    r.f_.fromValue = from;
    r.f_.toValue = to;
    return r;
  }
  static TweenRequest punchScale(SceneObject& o, Vec3 amount, float duration = kDefaultDuration) {
    return start(o, TweenKind::PunchScale, amount, duration);
  }
  static TweenRequest punchPosition(SceneObject& o, Vec3 amount,
                                    float duration = kDefaultDuration) {
    return start(o, TweenKind::PunchPosition, amount, duration);
  }
  // A request with no target: handing it over is refused.
  TweenRequest() = default;

  // Chained setters.
  TweenRequest& ease(EaseType e) {
    f_.ease = e;
    return *this;
  }
  TweenRequest& local(bool on = true) {
    f_.local = on;
    return *this;
  }
  TweenRequest& delay(float seconds) {
    f_.delay = seconds;
    return *this;
  }
  TweenRequest& loop(LoopType l) {
    f_.loop = l;
    return *this;
  }
  TweenRequest& onComplete(std::optional<TweenHandler> h) {
    f_.onComplete = std::move(h);
    return *this;
  }
  TweenRequest& onUpdate(std::optional<TweenHandler> h) {
    f_.onUpdate = std::move(h);
    return *this;
  }

  const Fields& fields() const { return f_; }

 private:
  static TweenRequest start(SceneObject& o, TweenKind kind, Vec3 end, float duration) {
    TweenRequest r;
    r.f_.target = &o;
    r.f_.kind = kind;
    r.f_.end = end;
    r.f_.duration = duration;
    return r;
  }
  Fields f_;
};

}  // namespace kc
