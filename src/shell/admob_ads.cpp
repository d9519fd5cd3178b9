#include "shell/admob_ads.h"

#include <exception>

#include "platform/ads/advertising.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/scene/engine.h"

namespace kc {

void AdmobAds::describe(TypeBuilder<AdmobAds>& t) {
  t.op("ShowBannerAd", &AdmobAds::ShowBannerAd)
      .op("RemoveBannerAd", &AdmobAds::RemoveBannerAd)
      .op("showInterStetialAds", &AdmobAds::showInterStetialAds);
}

void AdmobAds::onCreated() { claimInstance(*this); }

void AdmobAds::onStarted() {
  if (retired()) {
    // A later scene's copy asks for nothing.
    removeCopy(*this);
    return;
  }
  RequestBanner();
  RequestInterstitial();
}

void AdmobAds::RequestBanner() {
  AdSdk& sdk = engine().ads().sdk();
  bannerview = sdk.createBanner(engine().app().config().bannerAdUnit, AdSize::smartBanner(),
                                AdPosition::Top);
  bannerview->load(AdRequest{});
  ShowBannerAd();
}

void AdmobAds::RequestInterstitial() {
  // The previous one, loaded or not, is simply dropped.
  interstitial =
      engine().ads().sdk().createInterstitial(engine().app().config().interstitialAdUnit);
  interstitial->load(AdRequest{});
}

void AdmobAds::ShowBannerAd() {
  // Whatever goes wrong with the banner must not disturb the screen asking for it.
  try {
    if (bannerview) bannerview->show();
  } catch (...) {
  }
}

void AdmobAds::RemoveBannerAd() {
  if (bannerview) bannerview->hide();
}

void AdmobAds::showInterStetialAds() {
  try {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
    RequestInterstitial();
  } catch (const std::exception& e) {
    logError(e.what());
  }
}

}  // namespace kc
