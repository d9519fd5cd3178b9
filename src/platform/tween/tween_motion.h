#pragma once
// How a tween reads and writes its object's property. No bookkeeping here:
// the facility decides when a pass begins, advances and ends.

#include "platform/tween/tween_parent_frames.h"
#include "platform/tween/tween_record.h"

namespace kc::tween_detail {

// Reads the start value from the target (the end is already in `to`),
// and turns rotations the short way.
void readStart(TweenState& t, TweenExtra& x);
// Sets the property for fraction p of the current pass (0 < p < 1); returns the
// value's number (value tweens).
// A world move under a parent goes through `parents`.
float applyAt(TweenState& t, TweenExtra& x, ParentFrames& parents, float p);
// Sets the property exactly to the end of the current pass; returns that number.
float applyPassEnd(TweenState& t, TweenExtra& x, ParentFrames& parents);
// Loop mode `loop`: back to the start value for the next pass.
void jumpToStart(TweenState& t, TweenExtra& x, ParentFrames& parents);

}  // namespace kc::tween_detail
