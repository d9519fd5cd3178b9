/*
 * Checks the scripted advertisement SDK, which lets a test decide when loads finish or fail and
 * records the calls made on its views. A load stays pending until the test completes or fails it,
 * unless the SDK has been told to complete loads at once. The last test installs the SDK in the
 * engine and reaches it through the advertising service, as presses and the back key do.
 */
#include "platform/ads/scripted_ad_sdk.h"

#include <gtest/gtest.h>

#include "harness.h"
#include "platform/ads/advertising.h"

namespace kc::test {
namespace {

using Calls = std::vector<std::string>;

TEST(ScriptedAds, RecordsEveryCallAndLoadsWhenTold) {
  ScriptedAdSdk sdk;
  auto banner = sdk.createBanner("unit-b", AdSize::smartBanner(), AdPosition::Top);
  auto ad = sdk.createInterstitial("unit-i");
  banner->load(AdRequest{});
  ad->load(AdRequest{});
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_FALSE(sdk.bannerVisible());
  sdk.completeBannerLoad();
  EXPECT_TRUE(sdk.bannerVisible());
  EXPECT_FALSE(ad->isLoaded());
  sdk.completeInterstitialLoad();
  EXPECT_TRUE(ad->isLoaded());
  banner->hide();
  ad->show();
  EXPECT_TRUE(sdk.interstitialShowing());
  EXPECT_FALSE(ad->isLoaded());
  // Asking is recorded too: each isLoaded() check above adds an entry, three before the show and
  // one after it. The test's own completeBannerLoad() and bannerVisible() calls leave none.
  EXPECT_EQ(sdk.calls(), (Calls{"createBanner unit-b smart top", "createInterstitial unit-i",
                                "banner.load unit-b", "interstitial.load unit-i",
                                "interstitial.isLoaded unit-i", "interstitial.isLoaded unit-i",
                                "interstitial.isLoaded unit-i", "banner.hide unit-b",
                                "interstitial.show unit-i", "interstitial.isLoaded unit-i"}));
  EXPECT_EQ(sdk.count("interstitial.isLoaded unit-i"), 4);
  EXPECT_FALSE(sdk.bannerVisible());
}

TEST(ScriptedAds, FailedLoadsAndFailedShowsLeaveNothingOnScreen) {
  ScriptedAdSdk sdk;
  auto ad = sdk.createInterstitial("i");
  ad->show();  // not loaded: nothing
  EXPECT_FALSE(sdk.interstitialShowing());
  ad->load(AdRequest{});
  sdk.failInterstitialLoad();
  EXPECT_FALSE(ad->isLoaded());
  sdk.completeInterstitialLoad();  // that load is over; nothing pending
  EXPECT_FALSE(ad->isLoaded());

  // From here load() finishes inside the call, with nothing left to complete by hand.
  sdk.completeLoadsAtOnce();
  ad->load(AdRequest{});
  EXPECT_TRUE(ad->isLoaded());
  sdk.failNextShow();
  EXPECT_THROW(ad->show(), AdError);
  EXPECT_FALSE(sdk.interstitialShowing());
  // No new load comes first: a show that threw did not use up the loaded interstitial.
  ad->show();  // only the next one failed
  EXPECT_TRUE(sdk.interstitialShowing());
}

TEST(ScriptedAds, AShownInterstitialTakesPressesUntilClosed) {
  ScriptedAdSdk sdk;
  sdk.completeLoadsAtOnce();
  auto ad = sdk.createInterstitial("i");
  EXPECT_FALSE(sdk.handlePointerDown({1, 1}, {100, 100}));
  ad->load(AdRequest{});
  ad->show();
  EXPECT_TRUE(sdk.handlePointerDown({1, 1}, {100, 100}));
  sdk.closeInterstitial();
  EXPECT_FALSE(sdk.handlePointerDown({1, 1}, {100, 100}));
  // The first show used up its load, so showing again needs another.
  ad->load(AdRequest{});
  ad->show();
  EXPECT_TRUE(sdk.handleBack());
  EXPECT_FALSE(sdk.interstitialShowing());
}

TEST(ScriptedAds, InstalledInTheEngineItSeesThePressesAndOutlivesNothing) {
  Harness h;
  // Made by the SDK that useSdk() is about to replace, so this view outlives its maker.
  auto oldView = h->ads().sdk().createInterstitial("house");
  ScriptedAdSdk& sdk = h->ads().useSdk<ScriptedAdSdk>();
  EXPECT_EQ(&h->ads().sdk(), &sdk);
  oldView->load(AdRequest{});  // the replaced SDK's view is quiet, not dangling
  oldView->show();
  sdk.completeLoadsAtOnce();
  auto ad = sdk.createInterstitial("i");
  ad->load(AdRequest{});
  ad->show();
  EXPECT_TRUE(h->ads().handlePointerDown({5, 5}));
  EXPECT_TRUE(h->ads().handleBack());
  EXPECT_FALSE(h->ads().handlePointerDown({5, 5}));
}

}  // namespace
}  // namespace kc::test
