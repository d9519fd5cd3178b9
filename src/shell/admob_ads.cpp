#include "shell/admob_ads.h"

#include <string>

#include "platform/ads/ad_call.h"
#include "platform/ads/advertising.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"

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

// The SDK is someone else's code: every call into it is guarded, and a
// failure costs that advertisement only. Start-up and the interstitial log it;
// showing the banner says nothing, as the screens ask for it all the time.

void AdmobAds::RequestBanner() {
  const std::string& unit = engine().app().config().bannerAdUnit;
  AdSdk& sdk = engine().ads().sdk();
  auto failure = adCallFailure("creating the banner", [&] {
    bannerview = sdk.createBanner(unit, AdSize::smartBanner(), AdPosition::Top);
  });
  if (!failure && !bannerview) failure = "ads: the SDK made no banner for " + unit;
  if (!failure) failure = adCallFailure("loading the banner", [&] { bannerview->load(request()); });
  if (failure) {
    engine().log().error(*failure);
    return;
  }
  ShowBannerAd();
}

void AdmobAds::RequestInterstitial() {
  const std::string& unit = engine().app().config().interstitialAdUnit;
  AdSdk& sdk = engine().ads().sdk();
  // The previous one, loaded or not, is simply dropped.
  auto failure = adCallFailure("creating the interstitial",
                               [&] { interstitial = sdk.createInterstitial(unit); });
  if (!failure && !interstitial) failure = "ads: the SDK made no interstitial for " + unit;
  if (!failure)
    failure = adCallFailure("loading the interstitial", [&] { interstitial->load(request()); });
  if (failure) engine().log().error(*failure);
}

AdRequest AdmobAds::request() const {
  const GameConfig& c = engine().app().config();
  AdRequest r;
  r.childDirected = c.childDirectedAds;
  r.nonPersonalised = c.nonPersonalisedAds;
  r.maxContentRating = c.maxAdContentRating;
  return r;
}

void AdmobAds::ShowBannerAd() {
  // Whatever goes wrong with the banner must not disturb the screen asking for it.
  adCallFailure("showing the banner", [&] {
    if (bannerview) bannerview->show();
  });
}

void AdmobAds::RemoveBannerAd() {
  if (auto failure = adCallFailure("hiding the banner", [&] {
        if (bannerview) bannerview->hide();
      }))
    engine().log().error(*failure);
}

void AdmobAds::showInterStetialAds() {
  auto failure = adCallFailure("showing the interstitial", [&] {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
  });
  if (failure) {
    engine().log().error(*failure);  // and no new request
    return;
  }
  RequestInterstitial();
}

}  // namespace kc
