#include "shell/exit_panel.h"

#include "platform/app/app_services.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/settings/settings_store.h"
#include "shell/adult_check.h"
#include "shell/settings_keys.h"

namespace kc {
namespace {
constexpr int kPanel = 0;
constexpr int kMusic = 1;
// The panel's dark layer over the whole screen, under its buttons.
constexpr const char* kShade = "Shade";
}  // namespace

void ExitPanel::describe(TypeBuilder<ExitPanel>& t) {
  t.op("No", &ExitPanel::No).op("ExitApplication", &ExitPanel::ExitApplication);
}

void ExitPanel::onCreated() {
  if (!claimInstance(*this)) return;
  // Before the music object is switched on, so music that is off never starts.
  followMusicSetting();
}

void ExitPanel::onStarted() {
  if (retired()) removeCopy(*this);
}

void ExitPanel::onFrame() {
  if (retired()) return;
  // While the adult check is up, Back is its cancel (whichever of the two
  // hears it first this frame).
  if (engine().input().backWentDown() && !AdultCheck::covers(engine())) {
    if (SceneObject* panel = object().child(kPanel)) {
      if (!panel->activeSelf() || panel->localPosition() != kInView)
        engine().app().trace("panel", "in view");
      panel->setActive(true);
      panel->setLocalPosition(kInView);
    }
  }
  shadeWhilePanelInView();
  followMusicSetting();
}

void ExitPanel::shadeWhilePanelInView() {
  SceneObject* panel = object().child(kPanel);
  SceneObject* shade = panel ? panel->findChild(kShade) : nullptr;
  if (!shade) return;
  // While the question is asked, it is all there is: the layer dims the game
  // and, being a control that spans the screen, takes every press that misses
  // the panel's buttons, so nothing beneath it (controls or colliders) is reached.
  shade->setActive(panel->activeSelf() && panel->localPosition() == kInView);
}

void ExitPanel::followMusicSetting() {
  SceneObject* music = object().child(kMusic);
  if (!music) return;
  music->setActive(engine().settings().getInt(kBgSoundKey, kMusicOn) != kMusicOff);
}

void ExitPanel::No() {
  if (SceneObject* panel = object().child(kPanel)) {
    panel->setActive(true);
    panel->setLocalPosition(kOutOfSight);
    engine().app().trace("panel", "away");
  }
  shadeWhilePanelInView();
}

void ExitPanel::ExitApplication() { engine().app().quit(); }

}  // namespace kc
