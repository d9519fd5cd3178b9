#include "ambient/rotate.h"

#include "platform/scene/scene_object.h"

namespace kc {

void Rotate::onFixedStep() {
  // A turn in the object's own coordinates.
  object().setLocalRotation(object().localRotation() * Quat::aboutZ(speed));
}

}  // namespace kc
