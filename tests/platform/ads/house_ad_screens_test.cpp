// The house ads on real screens: the shipped creatives fill the banner strip
// and the whole screen at every screen shape the game supports, and a tap on
// the interstitial anywhere but its close button leads nowhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "harness.h"
#include "level/level3.h"
#include "platform/ads/advertising.h"
#include "platform/ads/house_ad_layout.h"
#include "platform/ads/house_ad_sdk.h"
#include "platform/ads/on_screen.h"
#include "platform/app/app_services.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/controls.h"
#include "shell/admob_ads.h"

namespace kc::test {
namespace {

std::string adsFolder() { return contentDir() + "/ads"; }

const DrawItem* pictureNamed(const DrawList& list, const std::string& prefix) {
  for (const DrawItem& it : list.items)
    if (it.kind == DrawKind::Sprite && it.sprite && it.sprite->name.rfind(prefix, 0) == 0)
      return &it;
  return nullptr;
}

// The picture lies exactly over `box`, and the part of it that shows is cut
// to the box's shape, so nothing is squashed.
void expectFills(Engine& e, const DrawItem& picture, const ScreenRect& box) {
  ScreenRect r = onScreen(e, picture);
  EXPECT_NEAR(r.x, box.x, 0.05f);
  EXPECT_NEAR(r.y, box.y, 0.05f);
  EXPECT_NEAR(r.width, box.width, 0.05f);
  EXPECT_NEAR(r.height, box.height, 0.05f);
  float shownW = std::fabs(picture.u1 - picture.u0) * static_cast<float>(picture.sprite->width);
  float shownH = std::fabs(picture.v1 - picture.v0) * static_cast<float>(picture.sprite->height);
  EXPECT_NEAR(shownW / shownH, box.width / box.height, box.width / box.height * 1e-3f);
  // Exactly within: the renderer draws nothing for texture coordinates past 0..1.
  EXPECT_GE(std::min({picture.u0, picture.v0, picture.u1, picture.v1}), 0.0f);
  EXPECT_LE(std::max({picture.u0, picture.v0, picture.u1, picture.v1}), 1.0f);
}

struct Shape {
  const char* name;
  Vec2 screen;
};
const Shape kShapes[] = {{"4:3", {1024, 768}}, {"16:9", {1920, 1080}}, {"20:9", {2400, 1080}}};

TEST(HouseAdScreens, TheCreativesFillTheBannerStripAndTheWholeScreenWithoutBands) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    HarnessOptions o;
    o.screen = shape.screen;
    Harness h(o);
    h->createObject("Main Camera")->add<Camera>();
    HouseAdSdk& sdk = h->ads().useSdk<HouseAdSdk>(adsFolder(), 0.0f, h->log());
    auto banner = sdk.createBanner("b", AdSize::smartBanner(), AdPosition::Top);
    auto poster = sdk.createInterstitial("i");
    const ScreenRect strip = bannerRect(AdSize::smartBanner(), AdPosition::Top, shape.screen);
    const ScreenRect all{0, 0, shape.screen.x, shape.screen.y};
    for (int turn = 0; turn < 2; ++turn) {  // each banner creative
      banner->load(AdRequest{});
      poster->load(AdRequest{});
      poster->show();
      DrawList list;
      h.engine().ads().draw(list);
      const DrawItem* bannerPicture = pictureNamed(list, "banner_");
      const DrawItem* posterPicture = pictureNamed(list, "interstitial_");
      ASSERT_NE(bannerPicture, nullptr);
      ASSERT_NE(posterPicture, nullptr);
      SCOPED_TRACE(bannerPicture->sprite->name);
      expectFills(h.engine(), *bannerPicture, strip);
      expectFills(h.engine(), *posterPicture, all);

      // The close button comes last, whole and on screen.
      CloseButton x = closeButton(shape.screen);
      EXPECT_GE(x.centre.x - x.radius, 0);
      EXPECT_LE(x.centre.x + x.radius, shape.screen.x);
      EXPECT_LE(x.centre.y + x.radius, shape.screen.y);
      EXPECT_TRUE(x.hit(onScreen(h.engine(), list.items.back()).centre()));
      EXPECT_LT(posterPicture - list.items.data(), static_cast<long>(list.items.size()) - 1);
      sdk.closeInterstitial();
    }
  }
}

level3& level() { return *level3::Instance(); }

// Everything a tap could change, short of what draws or moves.
std::string whatTheGameKnows(Engine& e) {
  std::string s = e.sceneName();
  for (const char* key : {"bgsound", "girlSelected", "levelSelected"})
    s += std::string(" ") + key + "=" + std::to_string(e.settings().getInt(key, -1));
  s += " links=" + std::to_string(e.app().openedLinks().size());
  s += e.quitRequested() ? " quit" : "";
  if (e.sceneName() == "level3") {
    auto* box = level().btns[0]->get<BoxCollider>();
    s += box && box->enabled() ? " tool button armed" : " tool button taken";
  }
  return s;
}

// Every point a child might tap: a grid over the screen, and every control
// and collider of the scene where it is drawn.
std::vector<Vec2> tapPoints(Engine& e) {
  Vec2 screen = e.screenSize();
  std::vector<Vec2> points;
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 5; ++j)
      points.push_back({(static_cast<float>(i) + 0.5f) / 9 * screen.x,
                        (static_cast<float>(j) + 0.5f) / 5 * screen.y});
  e.forEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    Vec2 p = e.worldToScreen(o.position());
    bool seen = p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
    if (seen && (o.get<Button>() || o.get<Collider>())) points.push_back(p);
  });
  return points;
}

TEST(HouseAdScreens, TapsOnTheInterstitialAwayFromItsCloseButtonOpenNoLinkAndReachNothing) {
  for (const char* scene : {"MainScene", "girlSelection", "level3"}) {
    SCOPED_TRACE(scene);
    Harness h;
    HouseAdSdk& sdk = h->ads().useSdk<HouseAdSdk>(adsFolder(), 0.0f, h->log());
    h.open("MainScene");  // where the advertising service comes from
    h.frames(1);
    if (std::string(scene) != "MainScene") h->openScene(scene);
    h.seconds(2);  // buttons glide in, the tool button arms
    ASSERT_NE(AdmobAds::Instance(), nullptr);
    AdmobAds::Instance()->showInterStetialAds();
    ASSERT_TRUE(sdk.interstitialOnScreen());
    const std::string before = whatTheGameKnows(h.engine());

    CloseButton x = closeButton(h->screenSize());
    int taps = 0;
    for (Vec2 p : tapPoints(h.engine())) {
      if (x.hit(p)) continue;
      h.pressScreen(p);
      h.releaseScreen(p);
      ++taps;
    }
    h.seconds(1.2);  // long enough for a delayed scene change
    EXPECT_GT(taps, 45);
    EXPECT_TRUE(sdk.interstitialOnScreen());
    EXPECT_EQ(whatTheGameKnows(h.engine()), before);

    h.pressScreen(x.centre);
    h.releaseScreen(x.centre);
    EXPECT_FALSE(sdk.interstitialOnScreen());
  }
}

}  // namespace
}  // namespace kc::test
