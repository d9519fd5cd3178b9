/*
 * Enters the shell's component types in the registry under the names that scene files use. A new
 * component type needs its header and a line here.
 */
#include "platform/scene/registry.h"
#include "shell/admob_ads.h"
#include "shell/adult_check.h"
#include "shell/exit_panel.h"
#include "shell/girl_selection.h"
#include "shell/level_selection.h"
#include "shell/main_controller.h"
#include "shell/shell_components.h"
#include "shell/sounds_managerr.h"

namespace kc {

void registerShellComponents(Registry& registry) {
  // The string is what a scene file writes as the type; it has to stay the same even if the class
  // is renamed.
  registry.add<MainController>("MainController");
  registry.add<girlSelection>("girlSelection");
  registry.add<levelSelection>("levelSelection");
  registry.add<ExitPanel>("ExitPanel");
  registry.add<AdmobAds>("AdmobAds");
  registry.add<AdultCheck>("AdultCheck");
  registry.add<SoundsManagerr>("SoundsManagerr");
}

}  // namespace kc
