#include "shell/exit_panel.h"

#include "platform/app/app_services.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/settings/settings_store.h"
#include "shell/settings_keys.h"

namespace kc {
namespace {
constexpr int kPanel = 0;
constexpr int kMusic = 1;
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
  if (engine().input().backWentDown()) {
    if (SceneObject* panel = object().child(kPanel)) {
      panel->setActive(true);
      panel->setLocalPosition(kInView);
    }
  }
  followMusicSetting();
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
  }
}

void ExitPanel::ExitApplication() { engine().app().quit(); }

}  // namespace kc
