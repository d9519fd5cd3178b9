#include "platform/ads/house_ad_sdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ads/house_ad_layout.h"
#include "platform/audio/temp_folder.h"

namespace kc::test {
namespace {

std::string svg(int w, int h) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
         "\"><rect width=\"10\" height=\"10\" fill=\"#fc9\"/></svg>";
}

// Waits (bounded) for the loader thread to deliver.
bool eventually(const std::function<bool()>& done) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

const Vec2 kScreen{1920, 1080};

class HouseAds : public ::testing::Test {
 protected:
  void SetUp() override {
    ads.write("banner_0.svg", svg(1280, 100));
    ads.write("interstitial_0.svg", svg(1920, 1080));
  }
  TempFolder ads;
};

TEST_F(HouseAds, InterstitialArrivesOnTheLoaderThreadAfterTheLatency) {
  HouseAdSdk sdk(ads.path(), 0.05f);
  auto ad = sdk.createInterstitial("house-interstitial");
  EXPECT_FALSE(ad->isLoaded());
  ad->load(AdRequest{});
  ASSERT_TRUE(eventually([&] { return ad->isLoaded(); }));
  ad->show();
  EXPECT_TRUE(sdk.interstitialOnScreen());
  EXPECT_FALSE(ad->isLoaded());  // used up: the next one needs a new load
  sdk.closeInterstitial();
  EXPECT_FALSE(sdk.interstitialOnScreen());
}

TEST_F(HouseAds, ASlowLoadDoesNotHoldUpTheGameOrShutdown) {
  auto sdk = std::make_unique<HouseAdSdk>(ads.path(), 60.0f);
  auto ad = sdk->createInterstitial("slow");
  auto banner = sdk->createBanner("slow-banner", AdSize::smartBanner(), AdPosition::Top);
  ad->load(AdRequest{});
  banner->load(AdRequest{});
  EXPECT_FALSE(ad->isLoaded());
  ad->show();  // not loaded: nothing
  EXPECT_FALSE(sdk->interstitialOnScreen());
  EXPECT_FALSE(sdk->bannerOnScreen());
  sdk.reset();  // returns at once: pending loads are dropped
  // The views outlive their SDK quietly.
  ad->load(AdRequest{});
  ad->show();
  banner->load(AdRequest{});
  banner->hide();
  EXPECT_FALSE(ad->isLoaded());
}

TEST_F(HouseAds, ZeroLatencyLoadsAtOnce) {
  HouseAdSdk sdk(ads.path(), 0);
  auto ad = sdk.createInterstitial("now");
  ad->load(AdRequest{});
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(HouseAds, BannerIsOnScreenOnceLoadedUnlessHidden) {
  HouseAdSdk sdk(ads.path(), 0.01f);
  auto banner = sdk.createBanner("b", AdSize::smartBanner(), AdPosition::Top);
  EXPECT_FALSE(sdk.bannerOnScreen());
  banner->load(AdRequest{});
  ASSERT_TRUE(eventually([&] { return sdk.bannerOnScreen(); }));
  banner->hide();
  EXPECT_FALSE(sdk.bannerOnScreen());
  banner->show();
  EXPECT_TRUE(sdk.bannerOnScreen());
  banner.reset();
  EXPECT_FALSE(sdk.bannerOnScreen());
}

TEST_F(HouseAds, InterstitialTakesEveryPressAndOnlyTheCloseButtonCloses) {
  HouseAdSdk sdk(ads.path(), 0);
  auto ad = sdk.createInterstitial("i");
  ad->load(AdRequest{});
  ad->show();
  CloseButton x = closeButton(kScreen);
  const Vec2 misses[] = {{960, 540}, {10, 10}, {x.centre.x - x.hitRadius * 1.2f, x.centre.y}};
  for (Vec2 p : misses) {
    EXPECT_TRUE(sdk.handlePointerDown(p, kScreen));
    EXPECT_TRUE(sdk.interstitialOnScreen());
  }
  // A slightly off-centre press on the X still counts: small fingers.
  EXPECT_TRUE(sdk.handlePointerDown({x.centre.x + x.radius, x.centre.y}, kScreen));
  EXPECT_FALSE(sdk.interstitialOnScreen());
  EXPECT_FALSE(sdk.handlePointerDown({960, 540}, kScreen));
}

TEST_F(HouseAds, BackClosesTheInterstitial) {
  HouseAdSdk sdk(ads.path(), 0);
  EXPECT_FALSE(sdk.handleBack());
  auto ad = sdk.createInterstitial("i");
  ad->load(AdRequest{});
  ad->show();
  EXPECT_TRUE(sdk.handleBack());
  EXPECT_FALSE(sdk.interstitialOnScreen());
}

TEST_F(HouseAds, BannerTakesPressesOnItsStripOnly) {
  HouseAdSdk sdk(ads.path(), 0);
  auto banner = sdk.createBanner("b", AdSize::smartBanner(), AdPosition::Top);
  EXPECT_FALSE(sdk.handlePointerDown({960, 1070}, kScreen));  // not loaded: not there
  banner->load(AdRequest{});
  ScreenRect strip = bannerRect(AdSize::smartBanner(), AdPosition::Top, kScreen);
  EXPECT_TRUE(sdk.handlePointerDown({5, 1075}, kScreen));
  EXPECT_TRUE(sdk.handlePointerDown({1900, strip.y + 1}, kScreen));
  EXPECT_FALSE(sdk.handlePointerDown({960, strip.y - 2}, kScreen));
  banner->hide();
  EXPECT_FALSE(sdk.handlePointerDown({960, 1075}, kScreen));
}

struct BannerCase {
  Vec2 screen;
  float height;
};

TEST(HouseAdLayout, SmartBannerSpansTheTopWithAHeightForTheScreen) {
  const BannerCase cases[] = {
      {{1920, 1080}, 86},   // 8%
      {{800, 480}, 38},     // a small phone held sideways
      {{320, 240}, 32},     // never thinner than 32 px
      {{3840, 2160}, 120},  // nor thicker than 120 px
  };
  for (const auto& c : cases) {
    ScreenRect r = bannerRect(AdSize::smartBanner(), AdPosition::Top, c.screen);
    EXPECT_EQ(r.height, c.height) << c.screen.x << "x" << c.screen.y;
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, c.screen.x);
    EXPECT_EQ(r.y + r.height, c.screen.y);
  }
  ScreenRect fixed = bannerRect({320, 50}, AdPosition::Bottom, {1000, 600});
  EXPECT_EQ(fixed.x, 340);
  EXPECT_EQ(fixed.y, 0);
  EXPECT_EQ(fixed.width, 320);
}

TEST(HouseAdLayout, CloseButtonIsFingerSizedAndOnScreen) {
  for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1080, 1920}, Vec2{800, 480}, Vec2{200, 150}}) {
    CloseButton x = closeButton(screen);
    EXPECT_GE(x.radius * 2, std::min(screen.x, screen.y) * 0.12f);
    EXPECT_GE(x.radius, 24);
    EXPECT_LE(x.centre.x + x.radius, screen.x);
    EXPECT_LE(x.centre.y + x.radius, screen.y);
    EXPECT_GT(x.centre.x, screen.x / 2);
    EXPECT_GT(x.centre.y, screen.y / 2);
  }
}

TEST(HouseAdLayout, CreativesKeepTheirShape) {
  ScreenRect r = fitInside({1280, 100}, {0, 980, 1920, 100});
  EXPECT_FLOAT_EQ(r.width, 1280);
  EXPECT_FLOAT_EQ(r.x, 320);
  r = fitInside({1920, 1080}, {0, 0, 1080, 1920});
  EXPECT_FLOAT_EQ(r.width, 1080);
  EXPECT_FLOAT_EQ(r.height, 607.5f);
  EXPECT_FLOAT_EQ(r.y, (1920 - 607.5f) / 2);
}

}  // namespace
}  // namespace kc::test
