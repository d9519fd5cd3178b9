/*
 * Checks how house ads are drawn over the scene and how they take presses ahead of the game. The
 * fixture sets up a camera and points a HouseAdSdk at a temporary folder; each overlay test then
 * loads an ad, shows it if it is an interstitial, and reads the resulting DrawList back. The order
 * of the items matters, as the background comes first and the close button last. onScreen turns
 * items back into screen rectangles, which are compared with what the layout functions give for
 * the same screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "harness.h"
#include "platform/ads/advertising.h"
#include "platform/ads/house_ad_layout.h"
#include "platform/ads/house_ad_sdk.h"
#include "platform/ads/on_screen.h"
#include "platform/audio/temp_folder.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"

namespace kc::test {
namespace {

// A twentieth of a pixel of slack leaves room for float rounding on the way between screen and
// world coordinates.
void expectNear(const ScreenRect& a, const ScreenRect& b) {
  EXPECT_NEAR(a.x, b.x, 0.05f);
  EXPECT_NEAR(a.y, b.y, 0.05f);
  EXPECT_NEAR(a.width, b.width, 0.05f);
  EXPECT_NEAR(a.height, b.height, 0.05f);
}

class AdsOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test without a camera looks this object up by its name.
    SceneObject* cam = h->createObject("Main Camera");
    cam->setLocalPosition({3, -2, -10});  // off the origin: placement must follow it
    cam->add<Camera>();
  }
  // The tests draw straight after load() without running a frame, so an ad made by this SDK has to
  // be ready when load() returns.
  HouseAdSdk& useFolder(const TempFolder& f) {
    return h->ads().useSdk<HouseAdSdk>(f.path(), 0.0f, h->log());
  }
  // Each call starts from an empty list, so items[0] is the first thing drawn this time and
  // nothing is left over from an earlier draw.
  DrawList draw() {
    DrawList list;
    h.engine().ads().draw(list);
    return list;
  }
  Harness h;
  TempFolder ads;
};

TEST_F(AdsOverlay, BannerCoversTheTopStripWithItsCreativeAndAnAdBadge) {
  ads.write("banner_0.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="100")"
                            R"( viewBox="0 0 1280 100"/>)");
  HouseAdSdk& sdk = useFolder(ads);
  auto banner = sdk.createBanner("b", AdSize::smartBanner(), AdPosition::Top);
  EXPECT_TRUE(draw().items.empty());  // nothing before it is loaded
  banner->load(AdRequest{});
  DrawList list = draw();
  // At least three items: the background, the picture and the badge.
  ASSERT_GE(list.items.size(), 3u);
  ScreenRect strip = bannerRect(AdSize::smartBanner(), AdPosition::Top, h->screenSize());
  EXPECT_EQ(list.items[0].kind, DrawKind::Rect);
  expectNear(onScreen(h.engine(), list.items[0]), strip);
  const DrawItem& picture = list.items[1];
  ASSERT_EQ(picture.kind, DrawKind::Sprite);
  ASSERT_NE(picture.sprite, nullptr);
  // The sprite keeps the width written in the SVG, while pixelWidth and pixelHeight below give its
  // size on the screen.
  EXPECT_EQ(picture.sprite->width, 1280);
  expectNear(onScreen(h.engine(), picture), strip);
  EXPECT_EQ(picture.pixelWidth, static_cast<int>(strip.width));  // 1280 x 100 widened to 1920 x 150
  EXPECT_EQ(picture.pixelHeight, 150);
  auto badge = std::find_if(list.items.begin(), list.items.end(), [](const DrawItem& i) {
    return i.kind == DrawKind::Text && i.text == "Ad";
  });
  ASSERT_NE(badge, list.items.end());
  EXPECT_TRUE(strip.contains(onScreen(h.engine(), *badge).centre()));
}

TEST_F(AdsOverlay, EachLoadTakesTheNextCreativeInTurn) {
  const char* kSvg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="50" viewBox="0 0 640 50"/>)";
  // Written in reverse, so the expected order has to come from the file names and not from the
  // order of creation.
  ads.write("banner_1.svg", kSvg);
  ads.write("banner_0.svg", kSvg);
  ads.write("interstitial_0.svg", kSvg);  // not a banner
  HouseAdSdk& sdk = useFolder(ads);
  auto banner = sdk.createBanner("b", AdSize::smartBanner(), AdPosition::Top);
  std::vector<std::string> shown;
  // Three loads for two banners: the third must wrap round to banner_0.svg.
  for (int i = 0; i < 3; ++i) {
    banner->load(AdRequest{});
    DrawList list = draw();
    ASSERT_GE(list.items.size(), 2u);
    ASSERT_NE(list.items[1].sprite, nullptr);
    shown.push_back(list.items[1].sprite->name);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"banner_0.svg", "banner_1.svg", "banner_0.svg"}));
}

TEST_F(AdsOverlay, InterstitialCoversTheScreenWithItsCloseButtonOnTop) {
  HouseAdSdk& sdk = useFolder(ads);  // no creatives: plain colour and a caption
  auto ad = sdk.createInterstitial("i");
  ad->load(AdRequest{});
  ad->show();
  DrawList list = draw();
  ASSERT_FALSE(list.items.empty());
  expectNear(onScreen(h.engine(), list.items[0]), {0, 0, 1920, 1080});
  EXPECT_TRUE(std::none_of(list.items.begin(), list.items.end(),
                           [](const DrawItem& i) { return i.kind == DrawKind::Sprite; }));
  EXPECT_TRUE(std::any_of(list.items.begin(), list.items.end(), [](const DrawItem& i) {
    return i.kind == DrawKind::Text && i.text != "Ad" && !i.text.empty();
  }));
  // The last items draw the X, inside the area that closes.
  CloseButton x = closeButton(h->screenSize());
  ScreenRect last = onScreen(h.engine(), list.items.back());
  EXPECT_TRUE(x.hit(last.centre()));
  // The X may be no wider than the round area that closes, so a child who presses on the mark
  // itself hits it.
  EXPECT_LE(last.width, x.radius * 2);
}

TEST_F(AdsOverlay, NothingIsDrawnWithoutACamera) {
  HouseAdSdk& sdk = useFolder(ads);
  auto ad = sdk.createInterstitial("i");
  ad->load(AdRequest{});
  ad->show();
  // The interstitial is loaded and on show, so only the missing camera can leave the list empty.
  h.named("Main Camera")->setActive(false);
  EXPECT_TRUE(draw().items.empty());
}

TEST_F(AdsOverlay, TheEngineHandsPressesToTheAdsFirst) {
  HouseAdSdk& sdk = useFolder(ads);
  auto ad = sdk.createInterstitial("i");
  ad->load(AdRequest{});
  ad->show();
  // True means the ad took the press. The middle of the screen is away from the X, so the
  // interstitial stays up; after the X is pressed through the engine, the same point gives false
  // and is left to the game.
  EXPECT_TRUE(h->ads().handlePointerDown({960, 540}));
  CloseButton x = closeButton(h->screenSize());
  h.pressScreen(x.centre);
  h.releaseScreen(x.centre);
  EXPECT_FALSE(sdk.interstitialOnScreen());
  EXPECT_FALSE(h->ads().handlePointerDown({960, 540}));
}

TEST(AdsDefault, HeadlessEnginesGetHouseAdsThatLoadAtOnce) {
  Harness h;
  auto* house = dynamic_cast<HouseAdSdk*>(&h->ads().sdk());
  ASSERT_NE(house, nullptr);
  auto ad = house->createInterstitial("i");
  ad->load(AdRequest{});
  EXPECT_TRUE(ad->isLoaded());
  // Back to the default after a test SDK.
  h->ads().setSdk(nullptr);
  // The SDK is asked for again, because house still points to the one from before the reset.
  EXPECT_NE(dynamic_cast<HouseAdSdk*>(&h->ads().sdk()), nullptr);
}

}  // namespace
}  // namespace kc::test
