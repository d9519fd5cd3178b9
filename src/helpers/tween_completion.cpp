/*
 * Finishes a shortcut's request by binding the named completion handler, if one was asked for, and
 * passes it to the tween system of the engine that the request's target belongs to.
 */
#include "helpers/tween_completion.h"

#include "helpers/argument_checks.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween_system.h"

namespace kc::ExtensionMethods::detail {

void handOver(const char* op, TweenRequest r, const Completion& done) {
  const Log& log = logOf({r.fields().target, done.receiver});
  if (done.given) {
    if (!given(log, done.receiver, op, "ScriptRef")) return;
    // An empty name is the facility's to refuse.
    TweenHandler h = TweenHandler::on(done.receiver, *done.name);
    // Integers beyond 16777216 may round as float.
    if (done.param) h.with(static_cast<float>(*done.param));
    r.onComplete(std::move(h));
  }
  r.fields().target->engine().tweens().request(r);
}

}  // namespace kc::ExtensionMethods::detail
