#include "platform/audio/sound_player.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_output.h"
#include "platform/audio/sound_catalog.h"
#include "scoped_env.h"

namespace kc::test {
namespace {

using Log = std::vector<std::string>;

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    h->audio().setOutput(std::make_unique<RecordingOutput>(out));
    out.clear();  // the master volume handed to the new output
  }
  SoundPlayer* player(const std::string& name, const SoundClip& clip, bool active = true) {
    SceneObject* o = h->createObject(name);
    o->setActive(active);
    auto* p = o->add<SoundPlayer>();
    p->clip = &clip;
    return p;
  }
  // Before the engine: they outlive its teardown, which still stops sounds.
  Log out;
  SoundClip click{"click.ogg", "click.ogg", 0.5f};
  SoundClip tune{"tune.ogg", "tune.ogg", 2.0f};
  Harness h;
};

struct TimeCase {
  const char* name;
  bool loop;
  float timeScale;
  double runFor;  // real seconds, in frames of 1/60 s
  bool playing;
};

class SoundTime : public Sound, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(SoundTime, PlaysForTheClipLengthInGameTime) {
  const TimeCase& c = GetParam();
  SoundPlayer* p = player("p", click);
  p->loop = c.loop;
  h->setTimeScale(c.timeScale);
  p->play();
  EXPECT_TRUE(p->isPlaying());
  int frames = static_cast<int>(c.runFor * 60 + 0.5);
  h.frames(frames);
  EXPECT_EQ(p->isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundTime,
                         ::testing::Values(TimeCase{"JustBeforeTheEnd", false, 1, 0.45, true},
                                           TimeCase{"JustAfterTheEnd", false, 1, 0.55, false},
                                           TimeCase{"SlowedGameTimeLastsLonger", false, 0.5f, 0.9,
                                                    true},
                                           TimeCase{"PausedGameNeverEnds", false, 0, 5, true},
                                           TimeCase{"LoopKeepsPlaying", true, 1, 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sound, PlayRestartsAndStopEndsAtOnce) {
  SoundPlayer* p = player("p", click);
  p->play();
  h.seconds(0.3);
  p->play();  // from the start again: 0.5 s more
  h.seconds(0.3);
  EXPECT_TRUE(p->isPlaying());
  p->stop();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(out, (Log{"effect click.ogg once 100%", "stop effect 1", "effect click.ogg once 100%",
                      "stop effect 2"}));
  // Stopping a stopped player asks nothing of the output.
  p->stop();
  EXPECT_EQ(out.size(), 4u);
}

TEST_F(Sound, AFinishedVoiceIsNeverStoppedLater) {
  // Its channel may carry another sound by then.
  SoundPlayer* p = player("p", click);
  p->play();
  h.seconds(1);
  EXPECT_FALSE(p->isPlaying());
  p->stop();
  EXPECT_EQ(out, (Log{"effect click.ogg once 100%"}));
}

TEST_F(Sound, PlayOnEnableFollowsTheObject) {
  SoundPlayer* p = player("p", click, false);
  p->playOnEnable = true;
  p->loop = true;
  p->volume = 0.4f;
  EXPECT_FALSE(p->isPlaying());
  p->play();  // switched off: nothing
  EXPECT_FALSE(p->isPlaying());
  p->object().setActive(true);
  EXPECT_TRUE(p->isPlaying());
  h.frames(10);
  p->object().setActive(false);
  EXPECT_FALSE(p->isPlaying());
  p->object().setActive(true);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(out, (Log{"effect click.ogg loop 40%", "stop effect 1", "effect click.ogg loop 40%"}));
}

TEST_F(Sound, MusicStreamsWhileItsObjectIsActive) {
  SoundPlayer* menu = player("menu", tune, false);
  menu->music = menu->loop = menu->playOnEnable = true;
  menu->object().setActive(true);
  h.seconds(10);
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_EQ(h->audio().currentMusic(), menu);
  menu->object().setActive(false);
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_EQ(h->audio().currentMusic(), nullptr);
  EXPECT_EQ(out, (Log{"music tune.ogg loop 100%", "stop music"}));
}

// The first scene starts its music before the window opens the sound device:
// the tune must go on in the device, not stay in the silent output.
TEST_F(Sound, MusicGoesOnInANewOutput) {
  SoundPlayer* menu = player("menu", tune);
  menu->music = menu->loop = true;
  menu->volume = 0.6f;
  menu->play();
  SoundPlayer* fx = player("fx", click);
  fx->play();
  Log second;
  h->audio().setOutput(std::make_unique<RecordingOutput>(second));
  EXPECT_EQ(second, (Log{"master 100%", "music tune.ogg loop 60%"}));
  menu->stop();
  EXPECT_EQ(second.back(), "stop music");

  // Music that has already ended is not brought back.
  SoundPlayer* jingle = player("jingle", click);
  jingle->music = true;
  jingle->play();
  h.seconds(1);
  Log third;
  h->audio().setOutput(std::make_unique<RecordingOutput>(third));
  EXPECT_EQ(third, (Log{"master 100%"}));
}

TEST_F(Sound, NewMusicTakesOverFromTheOld) {
  SoundPlayer* a = player("a", tune);
  SoundPlayer* b = player("b", click);
  a->music = b->music = true;
  a->loop = true;
  a->play();
  b->play();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  a->stop();  // no longer the music: leaves b alone
  EXPECT_TRUE(b->isPlaying());
  h.seconds(1);  // b's clip is over
  EXPECT_EQ(h->audio().currentMusic(), nullptr);
  EXPECT_EQ(out, (Log{"music tune.ogg loop 100%", "music click.ogg once 100%", "stop music"}));
}

TEST_F(Sound, DestroyingAPlayerStopsItsSound) {
  SoundPlayer* p = player("p", click);
  p->loop = true;
  p->play();
  p->object().destroy();
  h.frames(1);
  EXPECT_EQ(out, (Log{"effect click.ogg loop 100%", "stop effect 1"}));
}

TEST_F(Sound, NoClipPlaysNothing) {
  SoundPlayer* p = player("p", click);
  p->clip = nullptr;
  p->play();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(out.empty());
}

// In the background nothing sounds and nothing moves; coming back, the same
// voices go on where they stood, and the clips still last their full length.
TEST_F(Sound, ThePausedGameHoldsEverySoundAndLosesNone) {
  SoundPlayer* menu = player("menu", tune);
  menu->music = menu->loop = true;
  menu->play();
  SoundPlayer* fx = player("fx", click);
  fx->play();
  h.seconds(0.3);
  const double before = h->time();
  out.clear();

  h->setPaused(true);
  h.frames(300);
  EXPECT_EQ(h->time(), before) << "game time stood still";
  EXPECT_TRUE(fx->isPlaying());
  // A device opened while away starts paused too.
  Log second;
  h->audio().setOutput(std::make_unique<RecordingOutput>(second));
  EXPECT_EQ(second, (Log{"master 100%", "music tune.ogg loop 100%", "pause"}));
  h->setPaused(false);
  EXPECT_EQ(out, (Log{"pause"}));
  EXPECT_EQ(second.back(), "resume");

  h.seconds(0.1);
  EXPECT_TRUE(fx->isPlaying()) << "0.4 s of its 0.5 s have played";
  EXPECT_EQ(h->audio().currentMusic(), menu);
  h.seconds(0.2);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(menu->isPlaying());
  h->audio().setOutput(nullptr);  // `second` goes before the engine does
}

TEST_F(Sound, MasterVolumeReachesTheOutputClamped) {
  h->audio().setMasterVolume(1.5f);
  h->audio().setMasterVolume(-1);
  EXPECT_EQ(out, (Log{"master 100%", "master 0%"}));
  EXPECT_EQ(h->audio().masterVolume(), 0.0f);
}

TEST_F(Sound, SceneFilesNameClipsInTheSoundsFolder) {
  h.openText(R"({"objects": [{"name": "s", "components": [
      {"type": "SoundPlayer", "clip": "click.ogg", "volume": 0.5, "loop": true,
       "playOnEnable": true}]},
      {"name": "silent", "components": [{"type": "SoundPlayer", "clip": null}]}]})");
  auto* p = h.obj("s")->get<SoundPlayer>();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->clip, nullptr);
  std::string error;
  EXPECT_EQ(p->clip->seconds, SoundCatalog::readLength(contentDir() + "/sounds/click.ogg", error));
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(out, (Log{"effect click.ogg loop 50%"}));
  EXPECT_EQ(h.obj("silent")->get<SoundPlayer>()->clip, nullptr);
  // Play and stop are callable by name (button bindings).
  EXPECT_EQ(h->callByName(*h.obj("s"), "stop"), 1);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(Sound, BadClipsInSceneFilesNameTheField) {
  for (const char* clip : {R"("nothing_here.ogg")", R"("../config.json")", "3", "[]"}) {
    std::string scene = std::string(R"({"objects": [{"name": "s", "components": [
        {"type": "SoundPlayer", "clip": )") +
                        clip + "}]}]}";
    try {
      h.openText(scene);
      ADD_FAILURE() << clip << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("clip"), std::string::npos) << e.what();
    }
  }
}

// No sound device must never stop the game: it goes on silently, and players
// still answer in game time.
TEST_F(Sound, WithoutASoundDeviceTheGameCarriesOnSilently) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  LogCapture log(h->log());
  EXPECT_FALSE(h->audio().useSdlMixer());
  driver.restore();
  EXPECT_TRUE(log.contains("playing silently")) << log.text();
  SoundPlayer* p = player("p", click);
  p->play();
  EXPECT_EQ(out, (Log{"effect click.ogg once 100%"}));  // the output we had stays
  h.seconds(1);
  EXPECT_FALSE(p->isPlaying());
}

// With the dummy driver the mixer really plays (in real time); the answers
// still come from game time, and nothing waits for the device.
TEST(SoundMixer, PlaysThroughTheMixerWhenADeviceOpens) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  {
    Harness h;
    LogCapture log(h->log());
    ASSERT_TRUE(h->audio().useSdlMixer()) << log.text();
    h.openText(R"({"objects": [
        {"name": "fx", "components": [{"type": "SoundPlayer", "clip": "click.ogg"}]},
        {"name": "bgm", "components": [{"type": "SoundPlayer", "clip": "music_loop.ogg",
          "music": true, "loop": true, "playOnEnable": true, "volume": 0.3}]}]})");
    auto* fx = h.obj("fx")->get<SoundPlayer>();
    for (int i = 0; i < 30; ++i) fx->play();  // more than there are channels
    h.frames(2);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_TRUE(h.obj("bgm")->get<SoundPlayer>()->isPlaying());
    h->audio().setMasterVolume(0.5f);
    h->setPaused(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_GT(Mix_Paused(-1), 0) << "the effects' channels are held";
    h->setPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    h.obj("bgm")->setActive(false);
    EXPECT_FALSE(h.obj("bgm")->get<SoundPlayer>()->isPlaying());
    h.seconds(1);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(log.errors(), 0) << log.text();
  }
}

}  // namespace
}  // namespace kc::test
