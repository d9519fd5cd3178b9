#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/audio/sound_player.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/controls.h"
#include "shell/admob_ads.h"
#include "shell/main_controller.h"
#include "shell_fixture.h"

namespace kc::test {
namespace {

TEST(MainMenu, OpensWithTheBannerAndGlidesThePlayButtonToItsMarkerInOneSecond) {
  ShellHarness s;
  s.h.open("MainScene");
  SceneObject& play = s.at("Canvas/PlayButton");
  // Taken before the first frame, while the button still stands where the scene file puts it.
  Vec3 start = play.position();
  Vec3 marker = s.at("Canvas/playBtnPos").position();
  // Without a real distance to cover, the halfway checks below would prove nothing.
  ASSERT_GT(distance(start, marker), 3.0f)
      << "the play button should start well away from its place";

  s.h.frames(1);
  EXPECT_GE(s.ads->count("banner.show house-banner-top"), 1);
  EXPECT_TRUE(s.ads->bannerVisible());
  EXPECT_FALSE(s.at("PlayParticles").get<ParticleEffect>()->isPlaying());

  s.h.seconds(0.5);
  Vec3 mid = play.position();
  // Halfway through, the button must be more than 30% of the way from both ends. This rules out a
  // jump or a late start but leaves the easing free.
  EXPECT_GT(distance(mid, start), 0.3f * distance(marker, start));
  EXPECT_GT(distance(mid, marker), 0.3f * distance(marker, start));
  // With the 0.5 s above this makes 1.05 s, just past the end of the glide.
  s.h.seconds(0.55);
  EXPECT_LT(distance(play.position(), marker), 1e-4f);
}

TEST(MainMenu, PlaySparklesClicksAndOpensTheCharacterScreenOneSecondLater) {
  ShellHarness s;
  s.h.open("MainScene");
  s.h.seconds(1.1);  // the play button has arrived
  s.tap("Canvas/PlayButton");
  EXPECT_TRUE(s.at("Controller").get<SoundPlayer>()->isPlaying());
  EXPECT_TRUE(s.at("PlayParticles").get<ParticleEffect>()->isPlaying());

  // At 0.9 s the menu must still be open; 0.15 s more brings the total to 1.05 s, past the delay.
  s.h.seconds(0.9);
  EXPECT_EQ(s.h->sceneName(), "MainScene");
  s.h.seconds(0.15);
  EXPECT_EQ(s.h->sceneName(), "girlSelection");
}

TEST(MainMenu, PlayPressedTwiceReplaysTheClickAndOpensTheCharacterScreenOnce) {
  ShellHarness s;
  s.h.open("MainScene");
  s.h.frames(2);
  auto* click = s.at("Controller").get<SoundPlayer>();
  s.h->ui().pressForTest(s.at("Canvas/PlayButton"));
  s.h.seconds(0.5);
  s.h->ui().pressForTest(s.at("Canvas/PlayButton"));
  // A start time equal to the current time shows that the second press restarted the sound instead
  // of letting the first one play on.
  EXPECT_DOUBLE_EQ(click->startedAt, s.h->time());

  // This is 1.05 s after the first press but only 0.55 s after the second, so it is the first
  // press's wait that opens the screen.
  s.h.seconds(0.55);
  EXPECT_EQ(s.h->sceneName(), "girlSelection");
  // A reload of the scene would bring a fresh controller under its old name.
  s.at("Controller").setName("openedOnce");
  // By now 1.55 s have passed since the second press, so its own wait would have run out and
  // reloaded the scene, losing the renamed object.
  s.h.seconds(1.0);  // the second routine ended with the menu
  EXPECT_NE(s.h->findAny("openedOnce"), nullptr);
}

TEST(MainMenu, RateOpensTheStorePageOfTheRunningApplicationBuiltAtEachPress) {
  ShellHarness s;
  s.h.open("MainScene");
  s.h.frames(1);
  AppServices& app = s.h->app();
  s.h->ui().pressForTest(s.at("Canvas/RateBtn"));
  s.answerAdultCheck();  // a grown-up lets it through
  ASSERT_EQ(app.openedLinks().size(), 1u);
  EXPECT_EQ(app.openedLinks().back(),
            "https://play.google.com/store/apps/details?id=com.kidcare.game");

  // The configuration changes while the menu is open, so an address built once and kept would
  // still show the old host and id.
  app.config().applicationId = "org.example.other";
  app.config().storeHost = "store.example.org";
  s.h->ui().pressForTest(s.at("Canvas/RateBtn"));
  s.answerAdultCheck();
  EXPECT_EQ(app.openedLinks().back(),
            "https://store.example.org/store/apps/details?id=org.example.other");
  EXPECT_EQ(s.h->sceneName(), "MainScene");
}

// More games opens the configured page behind the adult check; without a
// page its button is not shown, and the music switch and Rate close ranks
// about the row's centre.
TEST(MainMenu, MoreGamesOpensItsPageBehindTheCheckOrIsNotShownWithoutOne) {
  {
    ShellHarness s;
    s.h.open("MainScene");
    s.h.frames(1);
    EXPECT_FALSE(s.at("Canvas/MoreBtn").activeSelf());
    auto x = [&](const char* name) {
      return s.at(std::string("Canvas/") + name).get<RectPlacement>()->anchoredPosition.x;
    };
    EXPECT_FLOAT_EQ(x("SoundBtn"), -120);
    EXPECT_FLOAT_EQ(x("RateBtn"), 120);
  }
  {
    ShellHarness s;
    const std::string page = "https://kidcare.example/more-games";
    s.h->app().config().moreGamesLink = page;
    s.h.open("MainScene");
    s.h.frames(1);
    ASSERT_TRUE(s.at("Canvas/MoreBtn").activeSelf());
    EXPECT_FLOAT_EQ(s.at("Canvas/SoundBtn").get<RectPlacement>()->anchoredPosition.x, -240);
    s.h->ui().pressForTest(s.at("Canvas/MoreBtn"));
    EXPECT_TRUE(s.h->app().openedLinks().empty()) << "nothing before the grown-up's answer";
    s.answerAdultCheck();
    EXPECT_EQ(s.h->app().openedLinks(), std::vector<std::string>{page});
    EXPECT_EQ(s.h->sceneName(), "MainScene");
  }
}

TEST(MainMenu, ComingBackFromTheCharacterScreenShowsTheBannerAgainAndGlidesPlayIn) {
  ShellHarness s;
  s.h.open("MainScene");
  s.h.frames(2);
  // Hides the banner by hand, so that its being visible later can only come from the menu being
  // opened again.
  AdmobAds::Instance()->RemoveBannerAd();
  EXPECT_FALSE(s.ads->bannerVisible());

  s.h->openScene("girlSelection");
  s.h.frames(2);
  s.tap("Canvas/Back");  // inside a frame: the scene switches at its end
  s.h.frames(1);
  ASSERT_EQ(s.h->sceneName(), "MainScene");
  EXPECT_TRUE(s.ads->bannerVisible());
  // The banner is the old one shown again, not a new one.
  EXPECT_EQ(s.ads->count("createBanner house-banner-top smart top"), 1);
  s.h.seconds(1.05);
  EXPECT_LT(distance(s.at("Canvas/PlayButton").position(), s.at("Canvas/playBtnPos").position()),
            1e-4f);
}

}  // namespace
}  // namespace kc::test
