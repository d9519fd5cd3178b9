#include "ambient/eye_close.h"

#include "platform/scene/scene_object.h"

namespace kc {

void EyeClose::onEnabled() { startRoutine(CloseEye(), "CloseEye"); }

// One blink after another, for as long as the eye's object is active.
Routine EyeClose::CloseEye() {
  for (;;) {
    co_await wait(2.0f);
    if (closeEye) closeEye->setActive(true);
    co_await wait(0.4f);
    if (closeEye) closeEye->setActive(false);
  }
}

}  // namespace kc
