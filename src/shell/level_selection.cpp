#include "shell/level_selection.h"

#include "platform/engine/engine.h"
#include "shell/settings_keys.h"

namespace kc {

Weak<levelSelection> levelSelection::instance;

namespace {
constexpr PickDifferences kLevelPick{kLevelSelectedKey, {0.6f, 0.6f, 0.6f}};
}  // namespace

void levelSelection::describe(TypeBuilder<levelSelection>& t) {
  describeShared(t);
  t.op("levelSelect", &levelSelection::levelSelect)
      .op("GoToNext", &levelSelection::GoToNext)
      .op("GoToSelection", &levelSelection::GoToSelection);
}

void levelSelection::onStarted() {
  instance = this;
  openScreen();
}

void levelSelection::levelSelect(std::string levelSelected) {
  // Kept even when the pick stops early, so Next opens the last level pressed.
  LevelName = std::move(levelSelected);
  pick(kLevelPick);
}

void levelSelection::GoToNext() {
  if (LevelName.empty()) return;  // no pick yet: nothing to open
  engine().openScene(LevelName);
}

void levelSelection::GoToSelection() { open("girlSelection"); }

}  // namespace kc
