#pragma once
// The main menu: asks for the banner, glides the play button in, and offers
// Play, rate, more games and the music switch. More games opens the
// configured page (moreGamesLink) behind the adult check; without one its
// button is not shown and the row's other buttons close ranks.

#include <string>
#include <vector>

#include "platform/render/sprite_asset.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class ParticleEffect;
class SoundPlayer;

class MainController : public Component {
 public:
  static Weak<MainController> instance;

  ParticleEffect* playPart = nullptr;  // stopped at opening, played by Play
  SceneObject* playBtnPos = nullptr;   // where the play button comes to rest
  SceneObject* PlayButton = nullptr;
  SoundPlayer* clickSOund = nullptr;
  SpriteRef SoundOn = nullptr, SoundOff = nullptr;
  SceneObject* moreGamesButton = nullptr;
  std::vector<SceneObject*> bottomRow;  // left to right, the more games button among them

  static void describe(TypeBuilder<MainController>& t);

  void ToSelection();  // click, particles, and the character screen 1 s later
  void RateUs();
  void MoreGame();
  void SoundSwitch();

  void onStarted() override;

  // The store page of the running application.
  static std::string rateLink(const std::string& storeHost, const std::string& applicationId);

 private:
  static MainController* Instance() { return instance.get(); }
  Routine goToSelection();
  void closeRanks();
  bool isSound = false;
};

}  // namespace kc
