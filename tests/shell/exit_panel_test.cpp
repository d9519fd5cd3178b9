/*
 * Checks that the back key and the No button move the exit panel between two places, local x 0 in
 * view and 1700 out of sight, without switching it off, and that Yes requests quitting. The later
 * tests follow the panel and the advertising service through scene changes: the first instance of
 * each is kept, and copies brought by later scenes remove themselves. Music continuity is judged
 * by the player's start time.
 */
#include "shell/exit_panel.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "shell/admob_ads.h"
#include "shell_fixture.h"

namespace kc::test {
namespace {

const char* const kScreens[] = {"MainScene", "girlSelection", "level1"};

// Positions are compared as floats, so a distance below 0.00001 counts as equal.
bool near(Vec3 a, Vec3 b) { return distance(a, b) < 1e-5f; }

TEST(ExitPanel, BackBringsThePanelIntoViewAndNoPutsItAwayOnEveryScreen) {
  for (const char* screen : kScreens) {
    SCOPED_TRACE(screen);
    ShellHarness s;
    s.h.open(screen);
    s.h.frames(1);
    SceneObject& panel = s.at("ExitPanel/Panel");
    EXPECT_TRUE(near(panel.localPosition(), {1700, 0, 0})) << "out of sight at start";

    s.h.back();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(near(panel.localPosition(), {0, 0, 0}));
    s.h.back();  // already in view: nothing changes
    EXPECT_TRUE(near(panel.localPosition(), {0, 0, 0}));

    // The panel's own buttons answer presses where they are drawn.
    s.tap("ExitPanel/Panel/No");
    EXPECT_TRUE(panel.activeSelf()) << "put away, not switched off";
    EXPECT_TRUE(near(panel.localPosition(), {1700, 0, 0}));
    EXPECT_FALSE(s.h->quitRequested());

    s.h.back();
    EXPECT_TRUE(near(panel.localPosition(), {0, 0, 0}));
  }
}

TEST(ExitPanel, YesQuitsTheApplication) {
  ShellHarness s;
  s.h.open("girlSelection");
  s.h.frames(1);
  s.h.back();
  s.tap("ExitPanel/Panel/Yes");
  EXPECT_TRUE(s.h->quitRequested());
}

TEST(ExitPanel, NoAlsoBringsBackAPanelThatWasSwitchedOff) {
  ShellHarness s;
  s.h.open("MainScene");
  s.h.frames(1);
  SceneObject& panel = s.at("ExitPanel/Panel");
  // Sets up a state that back and No never produce by themselves, to show that No activates the
  // panel as well as moving it away.
  panel.setActive(false);
  ExitPanel::Instance()->No();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(near(panel.localPosition(), {1700, 0, 0}));
}

TEST(PersistentServices, ACopyBroughtByALaterSceneRemovesItselfAndTheFirstPlaysOn) {
  ShellHarness s;
  s.h.open("MainScene");
  s.h.frames(2);
  ExitPanel* panel = ExitPanel::Instance();
  AdmobAds* ads = AdmobAds::Instance();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(ads, nullptr);
  // The kept object is a root, so no parent belonging to a scene can take it along when that scene
  // closes.
  EXPECT_EQ(panel->object().parent(), nullptr);
  EXPECT_TRUE(panel->object().keptAcrossScenes());
  EXPECT_TRUE(ads->object().keptAcrossScenes());
  auto* music = s.at("ExitPanel/Music").get<SoundPlayer>();
  // Remembered before any scene change; a restart would set a later start time even if the same
  // player were still current.
  double musicSince = music->startedAt;

  // The menu appears twice in a row so that reopening the current scene is covered too. One frame
  // after each opening is enough for the copy to be gone.
  for (const char* next : {"girlSelection", "level1", "MainScene", "MainScene"}) {
    SCOPED_TRACE(next);
    s.h->openScene(next);
    s.h.frames(1);
    EXPECT_EQ(s.h->sceneName(), next);
    EXPECT_EQ(countNamed(s.h.engine(), "ExitPanel"), 1);
    EXPECT_EQ(countNamed(s.h.engine(), "AdmobAds"), 1);
    EXPECT_EQ(ExitPanel::Instance(), panel);
    EXPECT_EQ(AdmobAds::Instance(), ads);
    EXPECT_EQ(s.h->audio().currentMusic(), music);
    EXPECT_DOUBLE_EQ(music->startedAt, musicSince) << "the music plays on without a restart";
  }
  // A copy that got as far as starting would have created a second banner and interstitial before
  // removing itself.
  EXPECT_EQ(s.ads->count("createBanner house-banner-top smart top"), 1);
  EXPECT_EQ(s.ads->count("createInterstitial house-interstitial"), 1);
}

TEST(PersistentServices, TheBackKeyReachesThePanelAfterSceneChanges) {
  ShellHarness s;
  s.h.open("MainScene");
  s.h.frames(1);
  s.h->openScene("level1");
  s.h.frames(1);
  s.h.back();
  EXPECT_TRUE(near(s.at("ExitPanel/Panel").localPosition(), {0, 0, 0}));
}

}  // namespace
}  // namespace kc::test
