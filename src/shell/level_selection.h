#pragma once
// The level screen: the player picks a level; its number goes to the
// settings, and Next opens the scene that the picked item named.

#include <string>

#include "shell/selection_screen.h"

namespace kc {

class levelSelection : public SelectionScreen {
 public:
  static void describe(TypeBuilder<levelSelection>& t);
  static levelSelection* Instance() { return instance.get(); }

  void levelSelect(std::string levelSelected);
  void GoToNext();
  void GoToSelection();

  void onStarted() override;

 private:
  static Weak<levelSelection> instance;
  std::string LevelName;  // the scene named by the last pick; none before it
};

}  // namespace kc
