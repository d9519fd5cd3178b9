/*
 * Passes the request on to the ad service if one exists.
 */
#include "level/interstitial.h"

#include "shell/admob_ads.h"

namespace kc {

bool showInterstitialIfServiceLive() {
  AdmobAds* ads = AdmobAds::Instance();
  if (!ads) return false;
  ads->showInterStetialAds();
  return true;
}

}  // namespace kc
