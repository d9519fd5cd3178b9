#pragma once
// The exit panel: one instance for the whole run, on its own canvas. The Back
// key brings up the "leave?" panel (child 0); its buttons quit or put it away.
// While it is in view a dark layer (its child "Shade") covers the screen
// beneath its buttons, so the game behind can be seen but not touched.
// It also carries the background music (child 1), which it switches on and off
// every frame as the "bgsound" setting says, so the music plays on without a
// break from screen to screen.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "shell/persistent_instance.h"

namespace kc {

class ExitPanel : public Component, public PersistentInstance<ExitPanel> {
 public:
  static void describe(TypeBuilder<ExitPanel>& t);

  void No();               // puts the panel away, out of sight to the right
  void ExitApplication();  // quits

  void onCreated() override;
  void onStarted() override;
  void onFrame() override;

  static constexpr Vec3 kInView{0, 0, 0};
  static constexpr Vec3 kOutOfSight{1700, 0, 0};

 private:
  void followMusicSetting();
  void shadeWhilePanelInView();
};

}  // namespace kc
