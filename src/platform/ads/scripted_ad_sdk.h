#pragma once
// An advertising SDK for tests: it writes down every call the game makes and
// finishes loads only when the test says so, so a test can walk the game's
// advertising through every order of events (loaded late, never loaded,
// show failing, closed by the player), and play a broken SDK: calls that
// throw, views that are not there, an interstitial that will not go away.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_sdk.h"

namespace kc {

struct ScriptedAdState;

// How a broken call misbehaves.
enum class AdFault {
  Throws,       // an AdError
  ThrowsOther,  // something that is not a std::exception
  NoView,       // the create calls hand back nothing (other calls: as Throws)
};

class ScriptedAdSdk : public AdSdk {
 public:
  ScriptedAdSdk();
  ~ScriptedAdSdk() override;

  std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;
  // While an interstitial shows, every press is taken (the test closes it).
  bool handlePointerDown(Vec2 screen, Vec2 screenSize) override;
  bool handleBack() override;
  bool interstitialOnScreen() const override;
  void update(float realDelta) override;
  // A plain rect for each banner on screen and one for the interstitial.
  void appendOverlay(const View& view, DrawList& list) override;

  // Every call, in order: "createBanner <unit> smart top", "banner.load <unit>",
  // "banner.show <unit>", "banner.hide <unit>", "createInterstitial <unit>",
  // "interstitial.load <unit>", "interstitial.isLoaded <unit>",
  // "interstitial.show <unit>".
  const std::vector<std::string>& calls() const;
  // Every load, in order, with the request it was given:
  // "banner.load <unit>: child-directed non-personalised G".
  const std::vector<std::string>& requests() const;
  int count(const std::string& call) const;
  void clearCalls();

  // Loads asked for so far end now: with an ad, or without one.
  void completeBannerLoad();
  void completeInterstitialLoad();
  void failInterstitialLoad();
  // From now on, loads end as soon as they are asked for.
  void completeLoadsAtOnce(bool on = true);
  // The next interstitial show() throws AdError and shows nothing.
  void failNextShow();
  // From now on every call of that name fails so: the names of calls() without
  // the unit, and "handlePointerDown", "handleBack", "interstitialOnScreen",
  // "update", "appendOverlay" for the engine's side.
  void breakCall(const std::string& call, AdFault how);
  // From now on a shown interstitial stays: it takes every press, swallows
  // Back and ignores closeInterstitial().
  void neverClose();

  bool bannerVisible() const;  // a loaded banner that is not hidden
  bool interstitialShowing() const;
  void closeInterstitial();  // as if the player pressed the close button

 private:
  std::shared_ptr<ScriptedAdState> state_;
};

}  // namespace kc
