/*
 * Builds tween requests field by field and passes them to the tween system of the target's engine,
 * attaching the optional completion on the way.
 */
#include "helpers/shortcut_request.h"

#include "helpers/argument_checks.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween_system.h"

namespace kc::ExtensionMethods::detail {

TweenRequest shortcut(SceneObject& target, TweenKind kind, Vec3 end, float time,
                      std::optional<EaseType> ease, LoopType loop) {
  TweenRequest r;
  // Keeps an address, not a copy: target must still exist when handOver dereferences it.
  r.target = &target;
  r.kind = kind;
  r.end = end;
  r.duration = time;
  r.ease = ease;
  r.loop = loop;
  return r;
}

void handOver(const char* op, TweenRequest r, const Completion& done) {
  if (done.given) {
    if (!given(done.receiver, op, "ScriptRef")) return;
    TweenHandler h;
    h.name = *done.name;  // an empty name is the facility's to refuse
    h.receiver = done.receiver;
    h.receiverGiven = true;
    // Integers beyond 16777216 may round as float.
    if (done.param) h.param = static_cast<float>(*done.param);
    r.onComplete = std::move(h);
  }
  r.target->engine().tweens().request(r);
}

}  // namespace kc::ExtensionMethods::detail
