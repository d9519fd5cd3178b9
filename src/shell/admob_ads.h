#pragma once
// The advertising service: the game's only user of the advertising SDK. One
// instance lives for the whole run. It puts a banner across the top of the
// screen when it starts and keeps one interstitial loading, so that one is
// ready when the decoration level asks for it. No failure of the SDK
// reaches the caller: at worst the advertisement is missing.
//
// Callers reach it through AdmobAds::Instance() and check that it is there.

#include <memory>

#include "platform/ads/ad_sdk.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "shell/persistent_instance.h"

namespace kc {

class AdmobAds : public Component, public PersistentInstance<AdmobAds> {
 public:
  static void describe(TypeBuilder<AdmobAds>& t);

  // Shows the banner; never fails (not even before the banner exists).
  void ShowBannerAd();
  // Hides the banner; a failure goes to the log.
  void RemoveBannerAd();
  // Shows the interstitial if it has loaded, then asks for a fresh one either
  // way. A failure goes to the log and skips the rest.
  void showInterStetialAds();

  void onCreated() override;
  void onStarted() override;

 private:
  void RequestBanner();
  void RequestInterstitial();
  // The request both kinds of advertisement are loaded with: the marks for
  // children's advertising that config.json sets.
  AdRequest request() const;

  std::unique_ptr<BannerView> bannerview;
  std::unique_ptr<Interstitial> interstitial;  // the latest one asked for
};

}  // namespace kc
