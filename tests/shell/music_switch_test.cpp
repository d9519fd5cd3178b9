#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/render/sprite_asset.h"
#include "platform/ui/controls.h"
#include "shell/settings_keys.h"
#include "shell_fixture.h"

namespace kc::test {
namespace {

const char* const kSwitchScreens[] = {"MainScene", "girlSelection", "level1"};

// An image without a sprite gives an empty name, which matches neither face.
std::string face(ShellHarness& s) {
  SpriteRef sprite = s.at("Canvas/SoundBtn").get<Image>()->sprite;
  return sprite ? sprite->name : "";
}
// Tells whether the music object is switched on, which is how muting works here; it does not ask
// whether the sound is playing.
bool musicOn(ShellHarness& s) { return s.at("ExitPanel/Music").activeInHierarchy(); }

TEST(MusicSwitch, EachPressFlipsTheSettingAndTheFaceAndTheMusicFollowsWithinAFrame) {
  for (const char* screen : kSwitchScreens) {
    SCOPED_TRACE(screen);
    ShellHarness s;
    s.h.open(screen);
    s.h.frames(1);
    EXPECT_FALSE(s.h->settings().has(kBgSoundKey)) << "a fresh installation";
    EXPECT_TRUE(musicOn(s));
    EXPECT_EQ(face(s), "btn_sound_on.svg");
    EXPECT_EQ(s.h->audio().currentMusic(), s.at("ExitPanel/Music").get<SoundPlayer>());

    const struct {
      int stored;
      const char* face;
      bool music;
    } presses[] = {
        {kMusicOff, "btn_sound_off.svg", false},
        {kMusicOn, "btn_sound_on.svg", true},
        {kMusicOff, "btn_sound_off.svg", false},
    };
    for (const auto& p : presses) {
      s.tap("Canvas/SoundBtn");
      EXPECT_EQ(s.h->settings().getInt(kBgSoundKey, -1), p.stored);
      EXPECT_EQ(face(s), p.face);
      EXPECT_EQ(musicOn(s), p.music);
    }
    EXPECT_FALSE(s.at("ExitPanel/Music").get<SoundPlayer>()->isPlaying());
  }
}

TEST(MusicSwitch, TheMusicFollowsTheSettingWhoeverWritesIt) {
  ShellHarness s;
  s.h.open("girlSelection");
  s.h.frames(1);
  // Written past the switch, straight into the settings, so only something that watches the
  // setting can react.
  s.h->settings().setInt(kBgSoundKey, kMusicOff);
  s.h.frames(1);
  EXPECT_FALSE(musicOn(s));
  s.h->settings().setInt(kBgSoundKey, 7);  // anything but 1 means music
  s.h.frames(1);
  EXPECT_TRUE(musicOn(s));
  EXPECT_TRUE(s.at("ExitPanel/Music").get<SoundPlayer>()->isPlaying());
}

TEST(MusicSwitch, WithoutAPressedControlNothingChanges) {
  ShellHarness s;
  s.h.open("MainScene");
  s.h.frames(1);
  // The handler works on the control that was pressed last. Called by name with nothing selected,
  // it must return before it flips or stores anything.
  s.h->ui().setSelected(nullptr);
  s.h->callByName(s.at("Controller"), "SoundSwitch");
  s.h->ui().setSelected(&s.at("Controller"));  // selected, but without an image
  s.h->callByName(s.at("Controller"), "SoundSwitch");
  EXPECT_FALSE(s.h->settings().has(kBgSoundKey));
  s.tap("Canvas/SoundBtn");  // the state was kept: this press still turns the music off
  EXPECT_EQ(s.h->settings().getInt(kBgSoundKey, -1), kMusicOff);
}

// The switch never reads the setting: after a restart with the music off, the
// screen shows the face its content gives it, and the first press stores 1
// again (the music stays off); the second brings the music back.
TEST(MusicSwitch, MutedInOneRunStaysMutedInTheNextAndTheFirstPressStoresOffAgain) {
  TempDataDir dir;
  HarnessOptions o;
  o.dataDir = dir.path();
  {
    ShellHarness first(o);
    first.h.open("MainScene");
    first.h.frames(1);
    first.tap("Canvas/SoundBtn");
    ASSERT_EQ(first.h->settings().getInt(kBgSoundKey, -1), kMusicOff);
  }
  for (const char* screen : kSwitchScreens) {
    SCOPED_TRACE(screen);
    ShellHarness s(o);
    s.h.open(screen);
    EXPECT_FALSE(musicOn(s)) << "off before the first frame";
    EXPECT_EQ(s.h->audio().currentMusic(), nullptr) << "the music never started";
    s.h.frames(1);
    EXPECT_FALSE(musicOn(s));
    EXPECT_EQ(face(s), "btn_sound_on.svg") << "the face the content gives it";

    s.tap("Canvas/SoundBtn");
    EXPECT_EQ(s.h->settings().getInt(kBgSoundKey, -1), kMusicOff);
    EXPECT_EQ(face(s), "btn_sound_off.svg");
    EXPECT_FALSE(musicOn(s));
    s.tap("Canvas/SoundBtn");
    EXPECT_EQ(s.h->settings().getInt(kBgSoundKey, -1), kMusicOn);
    EXPECT_TRUE(musicOn(s));
    s.tap("Canvas/SoundBtn");  // muted again for the next screen of the table
    EXPECT_FALSE(musicOn(s));
  }
}

TEST(MusicSwitch, TheNextScreenShowsItsOwnFaceWhileTheMusicStaysOff) {
  ShellHarness s;
  s.h.open("MainScene");
  s.h.frames(1);
  s.tap("Canvas/SoundBtn");
  // The scene changes within one run here, and the new screen's switch begins afresh just as it
  // does after a restart.
  s.h->openScene("girlSelection");
  s.h.frames(1);
  EXPECT_EQ(face(s), "btn_sound_on.svg");
  EXPECT_FALSE(musicOn(s));
  s.tap("Canvas/SoundBtn");  // stores 1 again
  EXPECT_FALSE(musicOn(s));
  EXPECT_EQ(face(s), "btn_sound_off.svg");
  // The second press on this screen is the first that stores the music as on, so now it returns.
  s.tap("Canvas/SoundBtn");
  EXPECT_TRUE(musicOn(s));
}

}  // namespace
}  // namespace kc::test
