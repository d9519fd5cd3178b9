#include "shell/main_controller.h"

#include "platform/app/app_services.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/required_ref.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/controls.h"
#include "shell/admob_ads.h"
#include "shell/sound_switch.h"

namespace kc {

Weak<MainController> MainController::instance;

void MainController::describe(TypeBuilder<MainController>& t) {
  t.field("playPart", &MainController::playPart)
      .field("playBtnPos", &MainController::playBtnPos)
      .field("PlayButton", &MainController::PlayButton)
      .field("clickSOund", &MainController::clickSOund)
      .field("SoundOn", &MainController::SoundOn)
      .field("SoundOff", &MainController::SoundOff)
      .field("moreGamesButton", &MainController::moreGamesButton)
      .field("bottomRow", &MainController::bottomRow)
      .op("ToSelection", &MainController::ToSelection)
      .op("RateUs", &MainController::RateUs)
      .op("MoreGame", &MainController::MoreGame)
      .op("SoundSwitch", &MainController::SoundSwitch)
      .routine("goToSelection", &MainController::goToSelection);
}

void MainController::onStarted() {
  // Each opening of the menu shows the banner again (it may have been hidden).
  if (AdmobAds* ads = AdmobAds::Instance()) ads->ShowBannerAd();
  instance = this;
  if (moreGamesButton && engine().app().config().moreGamesLink.empty()) {
    moreGamesButton->setActive(false);
    closeRanks();
  }
  if (!required(playPart, *this, "playPart")) return;
  playPart->stop();
  if (!required(PlayButton, *this, "PlayButton") || !required(playBtnPos, *this, "playBtnPos"))
    return;
  engine().tweens().request(
      TweenRequest::moveTo(*PlayButton, playBtnPos->position(), 1.0f).ease(EaseType::linear));
}

// The order matters when a reference is missing: without the click sound or the particles, the
// routine is not started and the menu stays open.
void MainController::ToSelection() {
  if (!required(clickSOund, *this, "clickSOund")) return;
  clickSOund->play();
  if (!required(playPart, *this, "playPart")) return;
  playPart->play();
  startRoutine(goToSelection(), "goToSelection");
}

// Waiting in a routine lets frames go on, so the click and particles can be heard and seen before
// the scene changes.
Routine MainController::goToSelection() {
  co_await wait(1.0f);
  engine().openScene("girlSelection");
}

// Static and free of engine calls, so the link can be built from two strings without a running
// menu.
std::string MainController::rateLink(const std::string& storeHost,
                                     const std::string& applicationId) {
  return "https://" + storeHost + "/store/apps/details" + "?id=" + applicationId;
}

void MainController::RateUs() {
  // Built at every press from what the platform reports now.
  AppServices& app = engine().app();
  app.openLink(rateLink(app.config().storeHost, app.applicationId()));
}

void MainController::MoreGame() {
  const std::string& link = engine().app().config().moreGamesLink;
  if (!link.empty()) engine().app().openLink(link);
}

void MainController::closeRanks() {
  // The shown buttons keep the row's spacing and centre.
  std::vector<RectPlacement*> all, shown;
  for (SceneObject* o : bottomRow) {
    auto* rp = o ? o->get<RectPlacement>() : nullptr;
    if (!rp) continue;
    all.push_back(rp);
    if (o->activeSelf()) shown.push_back(rp);
  }
  if (all.size() < 2 || shown.size() == all.size()) return;
  const float spacing = all[1]->anchoredPosition.x - all[0]->anchoredPosition.x;
  const float centre = (all.front()->anchoredPosition.x + all.back()->anchoredPosition.x) / 2;
  for (std::size_t i = 0; i < shown.size(); ++i)
    shown[i]->anchoredPosition.x =
        centre + (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * spacing;
}

// isSound goes in by reference; the shared function flips it, which makes successive presses
// alternate.
void MainController::SoundSwitch() { pressSoundSwitch(engine(), isSound, SoundOn, SoundOff); }

}  // namespace kc
