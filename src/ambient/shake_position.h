#pragma once
// While enabled, jolts its object along its own y axis every 2 s
// (a position punch of 0.5 that dies away within 1 s).

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class ShakePosition : public Component {
 public:
  static void describe(TypeBuilder<ShakePosition>& t) { t.routine("Waitt", &ShakePosition::Waitt); }
  void onEnabled() override;
  void onDisabled() override;
  bool running() const { return isRunning; }

 private:
  Routine Waitt();
  bool isRunning = false;
};

}  // namespace kc
