#pragma once
// Blinks: 2 s open, 0.4 s with `closeEye` shown, over and over from enabling.

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class EyeClose : public Component {
 public:
  SceneObject* closeEye = nullptr;
  static void describe(TypeBuilder<EyeClose>& t) {
    t.field("closeEye", &EyeClose::closeEye).routine("CloseEye", &EyeClose::CloseEye);
  }
  void onEnabled() override;

 private:
  Routine CloseEye();
};

}  // namespace kc
