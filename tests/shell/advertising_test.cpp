/*
 * Drives the advertising service through AdmobAds::Instance() and reads back what it asked of the
 * recording ad SDK as ordered lines of text. The service makes its requests on the first frame,
 * not when the scene opens, so tests that need a banner or an interstitial run frames(1) first.
 * Passing false to ShellHarness keeps loads pending until a complete...Load() call; the default
 * harness has its ads loaded after that frame.
 */
#include "platform/app/log.h"
#include "shell/admob_ads.h"
#include "shell_fixture.h"

namespace kc::test {
namespace {

const char* kServiceScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"prefab": "prefabs/AdmobAds.json"}]})";

// Copies the calls recorded since a remembered count. The count must not exceed the list's size,
// or the iterator range is invalid; with the 5 startup calls remembered, the copy begins at the
// sixth.
std::vector<std::string> after(const std::vector<std::string>& calls, std::size_t from) {
  return {calls.begin() + static_cast<long>(from), calls.end()};
}

TEST(AdmobAds, StartingRequestsAndShowsTheTopBannerThenRequestsAnInterstitial) {
  ShellHarness s({}, false);
  s.h.openText(kServiceScene);
  s.h.frames(1);
  // The whole list is compared, so an extra, missing or reordered call fails. The banner is told
  // to show while its load is still pending, and it appears once the load completes.
  const std::vector<std::string> expected = {
      "createBanner house-banner-top smart top", "banner.load house-banner-top",
      "banner.show house-banner-top", "createInterstitial house-interstitial",
      "interstitial.load house-interstitial"};
  EXPECT_EQ(s.ads->calls(), expected);
  EXPECT_FALSE(s.ads->bannerVisible()) << "not loaded yet";
  s.ads->completeBannerLoad();
  EXPECT_TRUE(s.ads->bannerVisible());
}

TEST(AdmobAds, TheInterstitialShowsOnlyWhenLoadedAndEveryAskReplacesIt) {
  struct Case {
    const char* name;
    bool loaded;
  };
  for (const Case c : {Case{"not loaded yet", false}, Case{"loaded", true}}) {
    SCOPED_TRACE(c.name);
    ShellHarness s({}, false);
    s.h.openText(kServiceScene);
    s.h.frames(1);
    if (c.loaded) s.ads->completeInterstitialLoad();
    // Counted after the optional load, so that only the calls made by the ask below are compared.
    std::size_t before = s.ads->calls().size();

    AdmobAds::Instance()->showInterStetialAds();
    std::vector<std::string> expected = {"interstitial.isLoaded house-interstitial"};
    if (c.loaded) expected.push_back("interstitial.show house-interstitial");
    // The replacement is requested in both cases. An interstitial that was not ready is dropped,
    // and its successor has to load before a later ask can show it.
    expected.push_back("createInterstitial house-interstitial");
    expected.push_back("interstitial.load house-interstitial");
    EXPECT_EQ(after(s.ads->calls(), before), expected);
    EXPECT_EQ(s.ads->interstitialShowing(), c.loaded);
  }
}

TEST(AdmobAds, AnInterstitialThatLoadsLaterShowsAtTheNextAsk) {
  ShellHarness s({}, false);
  s.h.openText(kServiceScene);
  s.h.frames(1);
  AdmobAds::Instance()->showInterStetialAds();  // too early: nothing shown, asked anew
  EXPECT_FALSE(s.ads->interstitialShowing());
  s.ads->completeInterstitialLoad();
  AdmobAds::Instance()->showInterStetialAds();
  EXPECT_TRUE(s.ads->interstitialShowing());
}

TEST(AdmobAds, AFailingShowIsLoggedWithItsTextAndAsksForNoNewInterstitial) {
  ShellHarness s;
  s.h.openText(kServiceScene);
  s.h.frames(1);
  // The interstitial is already loaded here, so the ask gets as far as the show call and fails
  // there.
  s.ads->failNextShow();
  std::size_t before = s.ads->count("createInterstitial house-interstitial");
  // Capturing starts after the startup frame, so the single error counted below comes from the ask
  // itself.
  LogCapture log(s.h->log());
  AdmobAds::Instance()->showInterStetialAds();
  EXPECT_EQ(log.errors(), 1);
  EXPECT_FALSE(log.text().empty());
  EXPECT_EQ(s.ads->count("createInterstitial house-interstitial"), before);
  EXPECT_FALSE(s.ads->interstitialShowing());
}

TEST(AdmobAds, ShowingTheBannerBeforeItExistsDoesNothingAndSaysNothing) {
  ShellHarness s;
  s.h.openText(kServiceScene);  // created, not started yet
  // The instance can be reached as soon as the scene is open, one frame before its banner exists;
  // callers can therefore arrive in that gap.
  ASSERT_NE(AdmobAds::Instance(), nullptr);
  LogCapture log(s.h->log());
  AdmobAds::Instance()->ShowBannerAd();
  AdmobAds::Instance()->RemoveBannerAd();
  EXPECT_TRUE(s.ads->calls().empty());
  EXPECT_TRUE(log.text().empty());
}

TEST(AdmobAds, RemoveHidesTheBannerAndShowBringsItBack) {
  ShellHarness s;
  s.h.openText(kServiceScene);
  s.h.frames(1);
  ASSERT_TRUE(s.ads->bannerVisible());
  AdmobAds::Instance()->RemoveBannerAd();
  EXPECT_FALSE(s.ads->bannerVisible());
  AdmobAds::Instance()->ShowBannerAd();
  EXPECT_TRUE(s.ads->bannerVisible());
}

TEST(AdmobAds, AMenuThatStartsBeforeTheServiceStillEndsUpWithTheBanner) {
  ShellHarness s;
  LogCapture log(s.h->log());  // the bare menu below misses its play button
  s.h.openText(R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Menu", "components": [{"type": "MainController"}]},
    {"prefab": "prefabs/AdmobAds.json"}]})");
  s.h.frames(1);
  EXPECT_TRUE(s.ads->bannerVisible());
  // Whichever of the two starts first, only one banner is created.
  EXPECT_EQ(s.ads->count("createBanner house-banner-top smart top"), 1);
}

TEST(AdmobAds, TheServiceIsGoneWithItsEngine) {
  {
    // The inner scope destroys the engine before the last check. A pointer left behind would
    // dangle into the next engine's life.
    ShellHarness s;
    s.h.openText(kServiceScene);
    ASSERT_NE(AdmobAds::Instance(), nullptr);
  }
  EXPECT_EQ(AdmobAds::Instance(), nullptr);
}

}  // namespace
}  // namespace kc::test
