#pragma once
// The character screen: the player picks a girl; her number goes to the
// settings for the level, and Next leads on to the level screen.

#include "shell/selection_screen.h"

namespace kc {

class girlSelection : public SelectionScreen {
 public:
  static void describe(TypeBuilder<girlSelection>& t);
  static girlSelection* Instance() { return instance.get(); }

  void girlClick();
  void GoToNext();
  void GoToMain();

  void onStarted() override;

 private:
  static Weak<girlSelection> instance;
};

}  // namespace kc
