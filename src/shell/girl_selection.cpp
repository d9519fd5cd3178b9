/*
 * Connects the character screen's buttons to the shared selection code. A press on a girl runs the
 * inherited pick with this screen's settings key and ring scale, and the other two handlers open a
 * fixed scene.
 */
#include "shell/girl_selection.h"

#include "shell/settings_keys.h"

namespace kc {

Weak<girlSelection> girlSelection::instance;

namespace {
constexpr PickDifferences kCharacterPick{kGirlSelectedKey, {1, 1, 0}};
}  // namespace

void girlSelection::describe(TypeBuilder<girlSelection>& t) {
  describeShared(t);
  t.op("girlClick", &girlSelection::girlClick)
      .op("GoToNext", &girlSelection::GoToNext)
      .op("GoToMain", &girlSelection::GoToMain);
}

void girlSelection::onStarted() {
  instance = this;
  openScreen();
}

// Takes no argument because pick finds the pressed girl through the interface's selected control
// and reads her number from the object's name.
void girlSelection::girlClick() { pick(kCharacterPick); }

void girlSelection::GoToNext() { open("level1"); }

void girlSelection::GoToMain() { open("MainScene"); }

}  // namespace kc
