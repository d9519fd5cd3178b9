// The background preloading of sprites: a warmed scene opens without
// rasterising, the work reaches the cache a texture per step, and a screen
// that changes size, a scene that cannot be read or a warmer dropped mid-way
// leave nothing wrong behind.

#include "platform/sdl/sprite_warmer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/advertising.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/render/draw_list_builder.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/sdl_window.h"

namespace kc::test {
namespace {

const char* const kScenes[] = {"MainScene", "girlSelection", "level1", "level3", "level2"};

class SpriteWarmerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!openOffscreen(window_, 640, 360, error)) GTEST_SKIP() << error;
    cache().clear();
    harness_ = std::make_unique<Harness>(HarnessOptions{.screen = window_.pixelSize()});
  }
  SdlTextureCache& cache() { return window_.painter().textures(); }
  Harness& h() { return *harness_; }

  // The sprites the first frame of `scene` still needs rasterised, by file.
  std::vector<std::string> stillMissing(const std::string& scene) {
    h().open(scene);
    h().frames(1);
    return missingNow();
  }
  std::vector<std::string> missingNow() {
    DrawList list;
    h().engine().draw(list);
    std::vector<std::string> files;
    for (const SvgRaster& job :
         SdlTextureCache::missing(list, list.screen.y / list.viewHeight, &cache()))
      files.push_back(job.path);
    return files;
  }

  Log log_;
  SdlWindow window_{log_};
  std::unique_ptr<Harness> harness_;
};

TEST_F(SpriteWarmerTest, AWarmedSceneOpensWithEverySpriteReady) {
  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    cache().clear();
    harness_ = std::make_unique<Harness>(HarnessOptions{.screen = window_.pixelSize()});
    SpriteWarmer warmer(h().engine(), cache());
    warmer.warm({scene});
    warmer.finish();
    EXPECT_TRUE(warmer.idle());
    EXPECT_GT(warmer.texturesMade(), 5u);
    EXPECT_EQ(stillMissing(scene), std::vector<std::string>{});
  }
}

// The advertisements' pictures are warmed with the scenes: the full-screen
// interstitial would otherwise hold the frame that first shows it.
TEST_F(SpriteWarmerTest, TheAdvertisementsPicturesAreReadyBeforeTheyShow) {
  h().open("MainScene");
  h().frames(2);
  SpriteWarmer warmer(h().engine(), cache());
  warmer.warm({"MainScene", "girlSelection"});
  warmer.finish();
  for (int turn = 0; turn < 2; ++turn) {  // each banner, and the interstitial
    SCOPED_TRACE(turn);
    auto poster = h()->ads().sdk().createInterstitial("warm-test");
    poster->load({});
    ASSERT_TRUE(poster->isLoaded());
    poster->show();
    EXPECT_EQ(missingNow(), std::vector<std::string>{});
    h()->ads().sdk().handleBack();  // closes it
    h().open("girlSelection");      // a banner of the next turn
    h().frames(2);
    EXPECT_EQ(missingNow(), std::vector<std::string>{});
  }
}

// Each step takes in at most one texture, so no frame of the scene playing
// meanwhile stalls making many.
TEST_F(SpriteWarmerTest, FinishedSpritesReachTheCacheOneTexturePerStep) {
  SpriteWarmer warmer(h().engine(), cache());
  warmer.warm({"level3"});
  std::size_t last = cache().count();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!warmer.idle() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a frame's time, roughly
    warmer.step();
    EXPECT_LE(cache().count(), last + 1);
    last = cache().count();
  }
  EXPECT_TRUE(warmer.idle());
  EXPECT_GT(warmer.texturesMade(), 10u);
  EXPECT_EQ(cache().count(), warmer.texturesMade());
}

// Opening a scene whose sprites are still being rasterised waits for them
// instead of rasterising them again.
TEST_F(SpriteWarmerTest, SettlingTakesInTheSceneInFlight) {
  SpriteWarmer warmer(h().engine(), cache());
  warmer.warm({"level2"});
  warmer.step();  // the survey is done and the rasterising begun
  ASSERT_FALSE(warmer.idle());
  warmer.settle("level2");
  EXPECT_TRUE(warmer.idle());
  EXPECT_EQ(stillMissing("level2"), std::vector<std::string>{});
}

// Sprites rasterised for a screen that has since changed size are dropped,
// and every scene is warmed again for the new one.
TEST_F(SpriteWarmerTest, AScreenThatChangesSizeIsWarmedAfresh) {
  SpriteWarmer warmer(h().engine(), cache());
  warmer.warm({"girlSelection"});
  warmer.step();
  ASSERT_FALSE(warmer.idle());
  h()->setScreenSize({800, 450});
  warmer.finish();
  const std::size_t kept = cache().count();
  EXPECT_EQ(stillMissing("girlSelection"), std::vector<std::string>{});

  // Nothing made for the old size was kept: a warm-up at the new size alone makes as many.
  cache().clear();
  SpriteWarmer fresh(h().engine(), cache());
  fresh.warm({"girlSelection"});
  fresh.finish();
  EXPECT_EQ(kept, cache().count());
}

// A scene that cannot be surveyed is reported and skipped; the others are
// still warmed, and a warmer dropped with work in flight waits for it.
TEST_F(SpriteWarmerTest, AMissingSceneIsReportedAndTheRestWarmed) {
  LogCapture log(h()->log());
  {
    SpriteWarmer warmer(h().engine(), cache());
    warmer.warm({"nowhere", "level1", "level3"});
    warmer.step();  // "nowhere"
    warmer.step();  // level1 begun
    warmer.finish();
    EXPECT_EQ(stillMissing("level1"), std::vector<std::string>{});
    EXPECT_EQ(stillMissing("level3"), std::vector<std::string>{});
    warmer.warm({"level2"});
    warmer.step();  // dropped while level2 is rasterised
  }
  EXPECT_TRUE(log.contains("cannot preload the sprites of scene \"nowhere\"")) << log.text();
  EXPECT_EQ(log.errors(), 0) << log.text();
}

// A window keeps the textures of the scene it shows and of the scenes a
// player can reach from there, and no others; what is warmed for later never
// pushes out a texture of the scene being played.
TEST_F(SpriteWarmerTest, OnlyTheSceneShownAndThoseItLeadsToKeepTextures) {
  GameConfig& config = h()->app().config();
  config.nextScenes = {{"MainScene", {"girlSelection"}},
                       {"girlSelection", {"level1", "MainScene"}},
                       {"level1", {"level3"}}};
  SpriteWarmer warmer(h().engine(), cache());
  window_.onSceneShown([&](const std::string& s) { warmer.shown(s, config.reachableFrom(s)); });
  auto holds = [&](const char* name) {
    std::string error;
    SpriteRef sprite = h()->sprites().get(name, error);
    EXPECT_NE(sprite, nullptr) << error;
    return sprite && cache().holds(sprite);
  };
  // A sprite of each scene's own: the menu's, the cards', the level buttons', the care level's.
  struct Step {
    const char* scene;
    bool menu, cards, levels, care;
  };
  const Step steps[] = {
      {"MainScene", true, true, false, false},
      {"girlSelection", true, true, true, false},
      {"level1", false, false, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.scene);
    h().open(step.scene);
    h().frames(1);
    window_.present(h().engine());
    warmer.finish();
    EXPECT_EQ(holds("bg_menu.svg"), step.menu);
    EXPECT_EQ(holds("card_girl.svg"), step.cards);
    EXPECT_EQ(holds("level_care.svg"), step.levels);
    EXPECT_EQ(holds("bg_level.svg"), step.care);
  }

  // Room for little more than what the level selection draws: the care
  // level's background is not warmed, and nothing of the screen shown goes.
  h().open("girlSelection");
  h().frames(1);
  window_.present(h().engine());
  warmer.finish();
  h().open("level1");
  h().frames(1);
  window_.present(h().engine());
  cache().setBudget(cache().bytes() + (64u << 10));
  warmer.finish();
  EXPECT_LE(cache().bytes(), cache().budget());
  EXPECT_FALSE(holds("bg_level.svg"));
  EXPECT_TRUE(missingNow().empty());
  window_.onSceneShown({});
}

}  // namespace
}  // namespace kc::test
