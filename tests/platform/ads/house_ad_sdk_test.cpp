/*
 * Drives a HouseAdSdk through the views it creates, then checks the layout functions that place
 * advertisements. The SDK tests share a fixture that supplies a folder of SVG creatives and a log.
 * Each picks a latency, so a load is either finished when load() returns or arrives later from
 * another thread and has to be polled for. What is on screen, and whether a press was taken, is
 * read back from the SDK rather than from the view. The layout tests need no SDK and compare
 * rectangles, the close button and creative crops with worked numbers.
 */
#include "platform/ads/house_ad_sdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ads/house_ad_layout.h"
#include "platform/app/log.h"
#include "platform/audio/temp_folder.h"

namespace kc::test {
namespace {

// The viewBox repeats the width and height, so one SVG unit is one pixel at natural size. The
// square inside is small because no test here looks at pixels.
std::string svg(int w, int h) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
         "\"><rect width=\"10\" height=\"10\" fill=\"#fc9\"/></svg>";
}

// Waits (bounded) for the loader thread to deliver.
bool eventually(const std::function<bool()>& done) {
  // A steady clock, so a change of the system time can neither shorten nor stretch the ten
  // seconds.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is asked before the clock, so one that already holds returns without sleeping.
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Screen points here have y growing upwards: the top banner is the strip that ends at y 1080.
const Vec2 kScreen{1920, 1080};

class HouseAds : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test body, so the creatives are in the folder before any SDK is given
    // its path.
    ads.write("banner_0.svg", svg(1280, 100));
    ads.write("interstitial_0.svg", svg(1920, 1080));
  }
  // Fixture members outlive the locals of a test body, so the folder and the log are still there
  // while an SDK shuts down.
  TempFolder ads;
  Log log;
};

TEST_F(HouseAds, InterstitialArrivesOnTheLoaderThreadAfterTheLatency) {
  HouseAdSdk sdk(ads.path(), 0.05f, log);
  auto ad = sdk.createInterstitial("house-interstitial");
  EXPECT_FALSE(ad->isLoaded());
  ad->load(AdRequest{});
  // ASSERT, not EXPECT: if the load never arrives, the show and close checks below would mean
  // nothing.
  ASSERT_TRUE(eventually([&] { return ad->isLoaded(); }));
  ad->show();
  EXPECT_TRUE(sdk.interstitialOnScreen());
  EXPECT_FALSE(ad->isLoaded());  // used up: the next one needs a new load
  sdk.closeInterstitial();
  EXPECT_FALSE(sdk.interstitialOnScreen());
}

TEST_F(HouseAds, ASlowLoadDoesNotHoldUpTheGameOrShutdown) {
  // On the heap, so the test can destroy the SDK while its views live on. The 60 second latency
  // keeps both loads pending until then.
  auto sdk = std::make_unique<HouseAdSdk>(ads.path(), 60.0f, log);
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
  HouseAdSdk sdk(ads.path(), 0, log);
  auto ad = sdk.createInterstitial("now");
  ad->load(AdRequest{});
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(HouseAds, BannerIsOnScreenOnceLoadedUnlessHidden) {
  HouseAdSdk sdk(ads.path(), 0.01f, log);
  auto banner = sdk.createBanner("b", AdSize::smartBanner(), AdPosition::Top);
  EXPECT_FALSE(sdk.bannerOnScreen());
  // No show() is needed: a banner appears by itself when its load finishes.
  banner->load(AdRequest{});
  ASSERT_TRUE(eventually([&] { return sdk.bannerOnScreen(); }));
  banner->hide();
  EXPECT_FALSE(sdk.bannerOnScreen());
  // Hiding keeps the loaded creative, so show() brings the banner back without a second load; an
  // interstitial needs a new load after each show.
  banner->show();
  EXPECT_TRUE(sdk.bannerOnScreen());
  // The banner lasts only as long as its view: destroying the view takes it off the screen.
  banner.reset();
  EXPECT_FALSE(sdk.bannerOnScreen());
}

TEST_F(HouseAds, InterstitialTakesEveryPressAndOnlyTheCloseButtonCloses) {
  HouseAdSdk sdk(ads.path(), 0, log);
  auto ad = sdk.createInterstitial("i");
  ad->load(AdRequest{});
  ad->show();
  CloseButton x = closeButton(kScreen);
  // The middle of the screen, the corner opposite the button, and a point 1.2 hit radii left of
  // the button's centre, just outside its reach. Each press is taken, yet closes nothing.
  const Vec2 misses[] = {{960, 540}, {10, 10}, {x.centre.x - x.hitRadius * 1.2f, x.centre.y}};
  for (Vec2 p : misses) {
    EXPECT_TRUE(sdk.handlePointerDown(p, kScreen));
    EXPECT_TRUE(sdk.interstitialOnScreen());
  }
  // A slightly off-centre press on the X still counts: small fingers.
  EXPECT_TRUE(sdk.handlePointerDown({x.centre.x + x.radius, x.centre.y}, kScreen));
  EXPECT_FALSE(sdk.interstitialOnScreen());
  // With the interstitial gone, the same middle press that was taken above is no longer the SDK's.
  EXPECT_FALSE(sdk.handlePointerDown({960, 540}, kScreen));
}

TEST_F(HouseAds, BackClosesTheInterstitial) {
  HouseAdSdk sdk(ads.path(), 0, log);
  EXPECT_FALSE(sdk.handleBack());
  auto ad = sdk.createInterstitial("i");
  ad->load(AdRequest{});
  ad->show();
  EXPECT_TRUE(sdk.handleBack());
  EXPECT_FALSE(sdk.interstitialOnScreen());
}

TEST_F(HouseAds, BannerTakesPressesOnItsStripOnly) {
  HouseAdSdk sdk(ads.path(), 0, log);
  auto banner = sdk.createBanner("b", AdSize::smartBanner(), AdPosition::Top);
  EXPECT_FALSE(sdk.handlePointerDown({960, 1070}, kScreen));  // not loaded: not there
  banner->load(AdRequest{});
  // On this screen the strip is 86 high, from y 994 to 1080. So 1075 and 995 fall inside, near the
  // left and right ends, and 992 falls just below it.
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
  // Heights are 8% of the screen height in whole pixels, held between 32 and 120: 480 gives 38.4,
  // so 38; 240 gives 19.2, raised to 32; 2160 gives 172.8, cut to 120.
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
  // A fixed size is kept as given and centred across: (1000 - 320) / 2 = 340. At the bottom its y
  // is 0.
  ScreenRect fixed = bannerRect({320, 50}, AdPosition::Bottom, {1000, 600});
  EXPECT_EQ(fixed.x, 340);
  EXPECT_EQ(fixed.y, 0);
  EXPECT_EQ(fixed.width, 320);
}

TEST(HouseAdLayout, CloseButtonIsFingerSizedAndOnScreen) {
  // The last screen is there for the minimum: 12% of 150 is a diameter of only 18, so the radius
  // floor of 24 decides. On 1080 pixels the 12% rule decides, asking for a diameter of at least
  // 129.6.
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

// One creative, the box it must fill, and the part of it that should stay visible, as fractions of
// its width (u) and height (v).
struct CoverCase {
  const char* what;
  Vec2 content;
  ScreenRect box;
  float u0, v0, u1, v1;
};

TEST(HouseAdLayout, CreativesFillTheirBoxKeepingTheirShapeAndLoseOnlyTheirEdges) {
  // The first case scales 1280 to 1920, a factor of 1.5, so the 100 pixel height becomes 150 in a
  // strip of 86; 32 go at each edge. At 4:3 the poster becomes 1365.3 wide for a box of 1024,
  // showing 0.75 of it and losing 0.125 a side. At 20:9 it becomes 1350 high for 1080, losing 0.1
  // at top and bottom.
  const CoverCase cases[] = {
      {"a banner in a wider strip: the top and bottom go",
       {1280, 100},
       {0, 994, 1920, 86},
       0,
       (150 - 86) / 2.0f / 150,
       1,
       1 - (150 - 86) / 2.0f / 150},
      {"a wide poster at 4:3: the sides go", {1920, 1080}, {0, 0, 1024, 768}, 0.125f, 0, 0.875f, 1},
      {"a wide poster at 20:9: the top and bottom go",
       {1920, 1080},
       {0, 0, 2400, 1080},
       0,
       0.1f,
       1,
       0.9f},
      {"the same shape: all of it", {1920, 1080}, {10, 20, 960, 540}, 0, 0, 1, 1},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    CoverPlacement p = coverBox(c.content, c.box);
    EXPECT_EQ(p.shown.x, c.box.x);
    EXPECT_EQ(p.shown.y, c.box.y);
    EXPECT_EQ(p.shown.width, c.box.width);
    EXPECT_EQ(p.shown.height, c.box.height);
    EXPECT_NEAR(p.u0, c.u0, 1e-5f);
    EXPECT_NEAR(p.v0, c.v0, 1e-5f);
    EXPECT_NEAR(p.u1, c.u1, 1e-5f);
    EXPECT_NEAR(p.v1, c.v1, 1e-5f);
    // `whole` is the creative before cropping. It must keep the creative's proportions and share
    // the box's centre, which makes the loss equal on opposite edges.
    EXPECT_NEAR(p.whole.width / p.whole.height, c.content.x / c.content.y, 1e-4f);
    EXPECT_NEAR(p.whole.x + p.whole.width / 2, c.box.x + c.box.width / 2, 1e-3f) << "centred";
    EXPECT_NEAR(p.whole.y + p.whole.height / 2, c.box.y + c.box.height / 2, 1e-3f);
  }
}

}  // namespace
}  // namespace kc::test
