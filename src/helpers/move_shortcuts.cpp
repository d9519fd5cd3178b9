// Move-to and move-from shortcuts: all on world positions.

#include "helpers/argument_checks.h"
#include "helpers/extension_methods.h"
#include "helpers/hide_when_move_ends.h"
#include "helpers/tween_completion.h"

namespace kc::ExtensionMethods {
namespace {

using detail::Completion;
using detail::completion;
using detail::given;
using detail::handOver;
using detail::noCompletion;

// Switch on, stand on the start marker, move to the end marker.
void markerToMarker(const char* op, SceneObject* obj, SceneObject* startPosObj,
                    SceneObject* endPosObj, EaseType ease, LoopType loop, float time,
                    const Completion& done) {
  const Log& log = detail::logOf({obj, startPosObj, endPosObj});
  if (!given(log, obj, op, "obj")) return;
  // Each check stands right before the first use of its argument, so a failed call keeps the steps
  // already done: a missing startPosObj leaves obj switched on in its old place, a missing
  // endPosObj leaves it on the start marker.
  obj->setActive(true);
  if (!given(log, startPosObj, op, "startPosObj")) return;
  // The request below carries an end and a time but no start, so the start is set by placing obj
  // first.
  obj->setPosition(startPosObj->position());
  if (!given(log, endPosObj, op, "endPosObj")) return;
  // The end marker's position is read once, here, and passed as a point. A completion without a
  // receiver makes handOver return without a request, with obj already active and on the start
  // marker.
  handOver(op, TweenRequest::moveTo(*obj, endPosObj->position(), time).ease(ease).loop(loop), done);
}

// Stand on the start marker (active flag untouched), move linearly to `end`.
void markerToPoint(const char* op, SceneObject* obj, SceneObject* startPosObj, Vec3 end, float time,
                   const Completion& done) {
  const Log& log = detail::logOf({obj, startPosObj});
  if (!given(log, obj, op, "obj")) return;
  // Both objects are checked before anything is written, so unlike in markerToMarker a failed
  // check leaves obj exactly as it was.
  if (!given(log, startPosObj, op, "startPosObj")) return;
  obj->setPosition(startPosObj->position());
  handOver(op, TweenRequest::moveTo(*obj, end, time).ease(EaseType::linear), done);
}

// Switch on; the facility puts obj at `from` at once and brings it home.
void jumpAndReturn(const char* op, SceneObject* obj, SceneObject* fromObj, const char* fromArg,
                   EaseType ease, float time, const Completion& done) {
  const Log& log = detail::logOf({obj, fromObj});
  if (!given(log, obj, op, "obj")) return;
  // Runs before fromObj is checked, so a missing marker still leaves obj switched on where it
  // stands.
  obj->setActive(true);
  if (!given(log, fromObj, op, fromArg)) return;
  // obj is not placed here: its current position is the home the move ends at, so callers must put
  // it there before the call.
  handOver(op, TweenRequest::moveFrom(*obj, fromObj->position(), time).ease(ease), done);
}

}  // namespace

void arrowhandAnim(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj, float time) {
  markerToMarker("arrowhandAnim", obj, startPosObj, endPosObj, EaseType::linear, LoopType::loop,
                 time, noCompletion());
}

void moveTo(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj, float time) {
  markerToMarker("moveTo", obj, startPosObj, endPosObj, EaseType::linear, LoopType::none, time,
                 noCompletion());
}

void moveTo(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj, float time,
            SceneObject* ScriptRef, const std::string& onComplete) {
  // completion stores the address of onComplete, not a copy; that holds because handOver reads the
  // name before this call returns.
  markerToMarker("moveTo", obj, startPosObj, endPosObj, EaseType::linear, LoopType::none, time,
                 completion(ScriptRef, onComplete));
}

void moveTo(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj, float time,
            SceneObject* ScriptRef, const std::string& onComplete, int paramInt) {
  markerToMarker("moveTo", obj, startPosObj, endPosObj, EaseType::linear, LoopType::none, time,
                 completion(ScriptRef, onComplete, paramInt));
}

// Unlike the overloads that take an end marker, this one does not switch obj on, so an inactive
// object stays inactive.
void moveTo(SceneObject* obj, SceneObject* startPosObj, Vec3 Position, float time) {
  markerToPoint("moveTo", obj, startPosObj, Position, time, noCompletion());
}

void moveTo(SceneObject* obj, SceneObject* startPosObj, Vec3 Position, float time,
            SceneObject* ScriptRef, const std::string& onComplete) {
  markerToPoint("moveTo", obj, startPosObj, Position, time, completion(ScriptRef, onComplete));
}

void moveTo(SceneObject* obj, SceneObject* startPosObj, float addX, float addY, float time) {
  const Log& log = detail::logOf({obj, startPosObj});
  if (!given(log, obj, "moveTo", "obj") || !given(log, startPosObj, "moveTo", "startPosObj"))
    return;
  // One reading of the marker serves as both the start and the base of the offset. A marker at
  // (10, 20, 5) with addX 3 and addY -4 puts obj at (10, 20, 5) and sends it to (13, 16, 0).
  Vec3 s = startPosObj->position();
  obj->setPosition(s);
  // The end lies on z = 0 whatever the marker's depth.
  handOver("moveTo",
           TweenRequest::moveTo(*obj, {s.x + addX, s.y + addY, 0}, time).ease(EaseType::linear),
           noCompletion());
}

void moveToLoop(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj, float time) {
  // Differs from arrowhandAnim only in the loop type, pingPong instead of loop, and in the logged
  // name.
  markerToMarker("moveToLoop", obj, startPosObj, endPosObj, EaseType::linear, LoopType::pingPong,
                 time, noCompletion());
}

void moveToEffect(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj,
                  EaseType easeType, float time) {
  markerToMarker("moveToEffect", obj, startPosObj, endPosObj, easeType, LoopType::none, time,
                 noCompletion());
}

void moveToEffect(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj,
                  EaseType easeType, float time, SceneObject* ScriptRef,
                  const std::string& onComplete) {
  markerToMarker("moveToEffect", obj, startPosObj, endPosObj, easeType, LoopType::none, time,
                 completion(ScriptRef, onComplete));
}

void moveToEffect(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj,
                  EaseType easeType, float time, SceneObject* ScriptRef,
                  const std::string& onComplete, int paramInt) {
  markerToMarker("moveToEffect", obj, startPosObj, endPosObj, easeType, LoopType::none, time,
                 completion(ScriptRef, onComplete, paramInt));
}

// Glides from wherever obj stands now, since nothing places it first, and its active flag is not
// changed before the move.
void resetObjPos(SceneObject* obj, Vec3 Position, bool HideAfterAnim) {
  const Log& log = detail::logOf({obj});
  constexpr float kResetSeconds = 0.3f;
  if (!given(log, obj, "resetObjPos", "obj")) return;
  TweenRequest r = TweenRequest::moveTo(*obj, Position, kResetSeconds).ease(EaseType::linear);
  if (!HideAfterAnim) {
    handOver("resetObjPos", r, noCompletion());
    return;
  }
  // The glide's own completion switches the object off, so a move that
  // replaces the glide also cancels the hiding.
  HideWhenMoveEnds::on(*obj);
  // Completion holds only a pointer to the name, so the string has to exist until handOver has
  // read it; as a static it is built once and shared by later calls.
  static const std::string kHide = HideWhenMoveEnds::kHandler;
  // obj is its own receiver, so the receiver check in handOver cannot fail after the test above.
  handOver("resetObjPos", r, completion(obj, kHide));
}

void moveFromEffect(SceneObject* obj, SceneObject* startPosObj, EaseType easeType, float time) {
  jumpAndReturn("moveFromEffect", obj, startPosObj, "startPosObj", easeType, time, noCompletion());
}

void moveFromEffect(SceneObject* obj, SceneObject* startPosObj, EaseType easeType, float time,
                    SceneObject* ScriptRef, const std::string& onComplete) {
  jumpAndReturn("moveFromEffect", obj, startPosObj, "startPosObj", easeType, time,
                completion(ScriptRef, onComplete));
}

void moveFromEffect(SceneObject* obj, SceneObject* startPosObj, EaseType easeType, float time,
                    SceneObject* ScriptRef, const std::string& onComplete, int paramInt) {
  jumpAndReturn("moveFromEffect", obj, startPosObj, "startPosObj", easeType, time,
                completion(ScriptRef, onComplete, paramInt));
}

void moveToEffectHome(SceneObject* obj, SceneObject* /*startPosObj*/, SceneObject* endPosObj,
                      EaseType easeType, float time, SceneObject* ScriptRef,
                      const std::string& onComplete, int paramInt) {
  // endPosObj is where obj jumps to first; the move then runs from there back to obj's own
  // position. startPosObj is ignored, so null is fine for it.
  jumpAndReturn("moveToEffectHome", obj, endPosObj, "endPosObj", easeType, time,
                completion(ScriptRef, onComplete, paramInt));
}

}  // namespace kc::ExtensionMethods
