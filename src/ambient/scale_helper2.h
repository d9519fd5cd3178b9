#pragma once
// One of the looping tween helpers (tween_helpers.h).

#include "ambient/tween_helpers.h"

namespace kc {

// Scales its object to FinalScale (local scale): the pulse of buttons and tools.
// Its request is built in tween_helpers.cpp, beside its two siblings'.
class ScaleHelper2 : public LoopingTweenHelper {
 public:
  static void describe(TypeBuilder<ScaleHelper2>& t) { describeCommon(t); }

 protected:
  TweenRequest makeRequest() override;
};

}  // namespace kc
