#include "ambient/eye_close.h"

#include "platform/scene/scene_object.h"

namespace kc {

void EyeClose::onEnabled() { startRoutine(CloseEye(), "CloseEye"); }

Routine EyeClose::CloseEye() {
  co_await wait(2.0f);
  if (closeEye) closeEye->setActive(true);
  co_await wait(0.4f);
  if (closeEye) closeEye->setActive(false);
  startRoutine(CloseEye(), "CloseEye");
}

}  // namespace kc
