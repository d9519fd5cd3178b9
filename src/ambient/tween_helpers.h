#pragma once
// MoveHelperGen, RotateHelper and ScaleHelper2 (ambient/scale_helper2.h): each enabling resumes the
// object's paused tweens and sends one tween request built from the fields;
// each disabling pauses every tween of the object (not only its own).

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "platform/tween/ease.h"
#include "platform/tween/ease_codec.h"
#include "platform/tween/tween_request.h"

namespace kc {

// Shared by the three: fields, and pause on disable / resume + request on enable.
class LoopingTweenHelper : public Component {
 public:
  Vec3 FinalScale{};
  EaseType easeType = EaseType::linear;
  LoopType loopType = LoopType::none;
  float time = 1.0f;

  void onEnabled() override;
  void onDisabled() override;

 protected:
  virtual TweenRequest makeRequest() = 0;
  template <class T>
  static void describeCommon(TypeBuilder<T>& t) {
    t.field("FinalScale", &T::FinalScale)
        .field("easeType", &T::easeType)
        .field("loopType", &T::loopType)
        .field("time", &T::time);
  }
};

// Moves its object to FinalScale (local coordinates).
class MoveHelperGen : public LoopingTweenHelper {
 public:
  static void describe(TypeBuilder<MoveHelperGen>& t) { describeCommon(t); }

 protected:
  TweenRequest makeRequest() override;
};

// Turns its object to FinalScale (world Euler degrees), after `delay` each pass.
class RotateHelper : public LoopingTweenHelper {
 public:
  float delay = 0.0f;
  static void describe(TypeBuilder<RotateHelper>& t) {
    describeCommon(t);
    t.field("delay", &RotateHelper::delay);
  }

 protected:
  TweenRequest makeRequest() override;
};

}  // namespace kc
