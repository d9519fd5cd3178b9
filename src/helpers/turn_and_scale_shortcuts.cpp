// Rotate-to, scale-to and value shortcuts.

#include "helpers/argument_checks.h"
#include "helpers/extension_methods.h"
#include "helpers/tween_completion.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween_system.h"

namespace kc::ExtensionMethods {
namespace {

using detail::Completion;
using detail::completion;
using detail::given;
using detail::handOver;
using detail::noCompletion;

// Take the start marker's world rotation, turn to the end marker's. No curve
// is given, so the facility's default applies.
void turnBetween(const char* op, SceneObject* obj, SceneObject* startRotation,
                 SceneObject* endRotation, float time, const Completion& done) {
  const Log& log = detail::logOf({obj, startRotation, endRotation});
  if (!given(log, obj, op, "obj") || !given(log, startRotation, op, "startRotation")) return;
  // Done before endRotation is checked: without an end marker obj stays turned to the start and no
  // tween is requested.
  obj->setRotation(startRotation->rotation());
  if (!given(log, endRotation, op, "endRotation")) return;
  // The end goes over as Euler angles, while the start was copied as a rotation.
  handOver(op, TweenRequest::rotateTo(*obj, endRotation->euler(), time), done);
}

void scaleLinear(const char* op, SceneObject* obj, Vec3 to, float time, LoopType loop,
                 const Completion& done) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, op, "obj")) return;
  // Scales from obj's present scale, as nothing here sets a start, and leaves the active flag
  // alone.
  handOver(op, TweenRequest::scaleTo(*obj, to, time).ease(EaseType::linear).loop(loop), done);
}

void springFrom(const char* op, SceneObject* obj, float StartScale, float endScale, float time,
                const Completion& done) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, op, "obj")) return;
  // Switching on and setting the start scale come before handOver looks at the receiver, so a
  // completion with a null ScriptRef leaves obj active at StartScale with no tween.
  obj->setActive(true);
  // scaleTo carries only the end scale, so the start has to be set on obj itself. popUp with 0 and
  // 1 thus grows obj from nothing to scale 1.
  obj->setLocalScale({StartScale, StartScale, StartScale});
  handOver(op,
           TweenRequest::scaleTo(*obj, {endScale, endScale, endScale}, time).ease(EaseType::spring),
           done);
}

void valueTween(SceneObject* obj, float fromValue, float toValue, float time,
                SceneObject* ScriptRef, const std::string& onUpdate, const Completion& done) {
  const Log& log = detail::logOf({obj, ScriptRef});
  constexpr const char* op = "ValueUpdate";
  // ScriptRef is needed even when no completion is wanted, because the update handler is bound to
  // it. Both checks come before the request is built.
  if (!given(log, obj, op, "obj") || !given(log, ScriptRef, op, "ScriptRef")) return;
  // obj is the tween's target, but none of its own properties are set here; using the value is
  // left to ScriptRef's handler named by onUpdate.
  handOver(op,
           TweenRequest::value(*obj, fromValue, toValue, time)
               .ease(EaseType::linear)
               .onUpdate(TweenHandler::on(ScriptRef, onUpdate)),
           done);
}

}  // namespace

void RotateTo(SceneObject* obj, SceneObject* startRotation, SceneObject* endRotation, float time) {
  turnBetween("RotateTo", obj, startRotation, endRotation, time, noCompletion());
}

void RotateTo(SceneObject* obj, SceneObject* startRotation, SceneObject* endRotation, float time,
              SceneObject* ScriptRef, const std::string& onComplete) {
  turnBetween("RotateTo", obj, startRotation, endRotation, time, completion(ScriptRef, onComplete));
}

void RotateTo(SceneObject* obj, SceneObject* startRotation, SceneObject* endRotation, float time,
              SceneObject* ScriptRef, const std::string& onComplete, int paramInt) {
  turnBetween("RotateTo", obj, startRotation, endRotation, time,
              completion(ScriptRef, onComplete, paramInt));
}

void RotateToZ(SceneObject* obj, SceneObject* startRotation, float endRotation, float time) {
  const Log& log = detail::logOf({obj, startRotation});
  constexpr const char* op = "RotateToZ";
  if (!given(log, obj, op, "obj") || !given(log, startRotation, op, "startRotation")) return;
  // obj first takes the whole start rotation, so x and y already match the end and only z is left
  // to differ.
  obj->setRotation(startRotation->rotation());
  Vec3 start = startRotation->euler();
  // endRotation is an absolute angle, not an amount to add: a start of (0, 10, 30) with
  // endRotation 90 ends at (0, 10, 90).
  handOver(op, TweenRequest::rotateTo(*obj, {start.x, start.y, endRotation}, time), noCompletion());
}

void scaleTo(SceneObject* obj, float x, float y, float z, float time) {
  scaleLinear("scaleTo", obj, {x, y, z}, time, LoopType::none, noCompletion());
}

void scaleTo(SceneObject* obj, float x, float y, float z, float time, SceneObject* ScriptRef,
             const std::string& onComplete) {
  scaleLinear("scaleTo", obj, {x, y, z}, time, LoopType::none, completion(ScriptRef, onComplete));
}

void scaleTo(SceneObject* obj, float x, float y, float z, float time, SceneObject* ScriptRef,
             const std::string& onComplete, int paramInt) {
  scaleLinear("scaleTo", obj, {x, y, z}, time, LoopType::none,
              completion(ScriptRef, onComplete, paramInt));
}

void scaleToLoop(SceneObject* obj, float x, float y, float z, float time) {
  // pingPong is the only difference from the scaleTo overload without a completion, apart from the
  // name that is logged.
  scaleLinear("scaleToLoop", obj, {x, y, z}, time, LoopType::pingPong, noCompletion());
}

void popUp(SceneObject* obj, float StartScale, float endScale, float time) {
  springFrom("popUp", obj, StartScale, endScale, time, noCompletion());
}

void popUp(SceneObject* obj, float StartScale, float endScale, float time, SceneObject* ScriptRef,
           const std::string& onComplete) {
  springFrom("popUp", obj, StartScale, endScale, time, completion(ScriptRef, onComplete));
}

void popUp(SceneObject* obj, float StartScale, float endScale, float time, SceneObject* ScriptRef,
           const std::string& onComplete, int paramInt) {
  springFrom("popUp", obj, StartScale, endScale, time, completion(ScriptRef, onComplete, paramInt));
}

void DreamShow(SceneObject* obj) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "DreamShow", "obj")) return;
  obj->setActive(true);
  // Must be read before the next line zeroes the scale, or the end would be 0. Only x is kept, so
  // (2, 1, 1) grows to (2, 2, 2).
  float s = obj->localScale().x;
  obj->setLocalScale({0, 0, 0});
  handOver("DreamShow", TweenRequest::scaleTo(*obj, {s, s, s}, 1.0f).ease(EaseType::easeOutBack),
           noCompletion());
}

void DreamHide(SceneObject* obj) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "DreamHide", "obj")) return;
  // Also brings back an inactive object, so that the shrinking can be seen. With no completion,
  // nothing here switches it off again: it ends active at scale 0.
  obj->setActive(true);
  handOver("DreamHide", TweenRequest::scaleTo(*obj, {0, 0, 0}, 1.0f).ease(EaseType::easeInBack),
           noCompletion());
}

void ValueUpdate(SceneObject* obj, float fromValue, float toValue, float time,
                 SceneObject* ScriptRef, const std::string& onUpdate,
                 const std::string& onComplete) {
  // One receiver gets both handlers; the ScriptRef check in valueTween therefore runs before the
  // one in handOver.
  valueTween(obj, fromValue, toValue, time, ScriptRef, onUpdate, completion(ScriptRef, onComplete));
}

void ValueUpdate(SceneObject* obj, float fromValue, float toValue, float time,
                 SceneObject* ScriptRef, const std::string& onUpdate) {
  valueTween(obj, fromValue, toValue, time, ScriptRef, onUpdate, noCompletion());
}

}  // namespace kc::ExtensionMethods
