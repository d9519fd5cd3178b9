#pragma once
// Spins its object by `speed` degrees about its own z axis on every fixed step.

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class Rotate : public Component {
 public:
  float speed = 1.0f;
  static void describe(TypeBuilder<Rotate>& t) { t.field("speed", &Rotate::speed); }
  void onFixedStep() override;
};

}  // namespace kc
