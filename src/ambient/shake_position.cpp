/*
 * Waitt sends one punch, waits, then starts a fresh run of itself under the same name, so stopping
 * "Waitt" on disable ends the chain and enabling begins a new one.
 */
#include "ambient/shake_position.h"

#include "platform/engine/engine.h"
#include "platform/tween/tween_system.h"

namespace kc {

void ShakePosition::onEnabled() {
  isRunning = true;
  engine().tweens().resume(object());
  startRoutine(Waitt(), "Waitt");
}

void ShakePosition::onDisabled() {
  isRunning = false;
  if (!object().destroyed()) engine().tweens().pause(object());
  stopRoutine("Waitt");
}

Routine ShakePosition::Waitt() {
  if (!isRunning) co_return;
  engine().tweens().request(TweenRequest::punchPosition(object(), {0, 0.5f, 0}, 1.0f));
  co_await wait(2.0f);
  startRoutine(Waitt(), "Waitt");
}

}  // namespace kc
