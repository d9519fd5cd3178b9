/*
 * Opens the character and level selection scenes in a ShellHarness and checks what a pick does to
 * the items, the ring, Next, the stored setting, the sound and the particles. Tests of shared
 * behaviour loop over kSelectionScreens and build a new harness for each scene, so one screen's
 * pick is not carried into the next. Presses go through the pointer with tap, or straight to an
 * object with pressForTest where the item has been renamed. Effects that unfold over time are
 * sampled by stepping frames against the harness clock, so the frames run between two checks are
 * part of the test.
 */
#include <algorithm>
#include <cmath>

#include "ambient/heart_beat_animation_effect.h"
#include "ambient/scale_helper2.h"
#include "platform/app/log.h"
#include "platform/audio/sound_player.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/controls.h"
#include "shell/girl_selection.h"
#include "shell/level_selection.h"
#include "shell/settings_keys.h"
#include "shell_fixture.h"

namespace kc::test {
namespace {

// What differs between the two screens: the scene to open, the settings key that receives the
// pick, and the ring's local scale once it hangs under the picked item.
struct SelectionScreen {
  const char* scene;
  const char* key;
  Vec3 ringScale;
};
const SelectionScreen kSelectionScreens[] = {
    {"girlSelection", kGirlSelectedKey, {1, 1, 0}},
    {"level1", kLevelSelectedKey, {0.6f, 0.6f, 0.6f}},
};

// The effect is dereferenced unchecked, so the item must carry a HeartBeatAnimationEffect.
bool beating(SceneObject& item) { return item.get<HeartBeatAnimationEffect>()->enabled(); }

// The largest difference between the item's y and x scale over a while: the
// heartbeat scales both alike, the pick's punch stretches y the most.
float stretch(ShellHarness& s, SceneObject& item, double seconds) {
  float most = 0;
  // Samples after every frame and keeps the peak, because a punch that has already settled would
  // be missed by one look at the end. The game really advances by this time, which callers may
  // rely on.
  for (double end = s.h->time() + seconds; s.h->time() < end;) {
    s.h.frames(1);
    // A scale of x 1.1 and y 1.1 counts as 0, while x 1.1 and y 1.2 counts as 0.1.
    most = std::max(most, std::fabs(item.localScale().y - item.localScale().x));
  }
  return most;
}

TEST(SelectionScreens, BeforeAnyPickEveryItemBeatsAndRingAndNextAreHidden) {
  for (const SelectionScreen& sc : kSelectionScreens) {
    SCOPED_TRACE(sc.scene);
    ShellHarness s;
    s.h.open(sc.scene);
    // The lows start far above and the highs at zero, so the first sample replaces both.
    float low[2] = {1e9f, 1e9f}, high[2] = {0, 0};
    for (double end = s.h->time() + 1.2; s.h->time() < end;) {
      s.h.frames(1);
      for (int i = 0; i < 2; ++i) {
        float x = s.at("Canvas/" + std::to_string(i)).localScale().x;
        low[i] = std::min(low[i], x);
        high[i] = std::max(high[i], x);
      }
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(beating(s.at("Canvas/" + std::to_string(i))));
      // A ratio, so the item's base scale does not matter: a low of 1.0 needs a high above 1.03.
      EXPECT_GT(high[i], low[i] * 1.03f) << "item " << i << " swells and settles";
    }
    EXPECT_FALSE(s.at("Canvas/Ring").activeSelf());
    EXPECT_FALSE(s.at("Canvas/Next").activeSelf());
    // Next has two switches, the object and its pulse; a pick has to turn on both.
    EXPECT_FALSE(s.at("Canvas/Next").get<ScaleHelper2>()->enabled());
  }
}

TEST(SelectionScreens, APickStoresTheNumberRingsPunchesSoundsAndShowsThePulsingNext) {
  for (const SelectionScreen& sc : kSelectionScreens) {
    SCOPED_TRACE(sc.scene);
    ShellHarness s;
    s.h.open(sc.scene);
    s.h.frames(2);
    SceneObject& item = s.at("Canvas/1");
    SceneObject& ring = s.at("Canvas/Ring");
    SceneObject& next = s.at("Canvas/Next");

    s.tap("Canvas/1");
    // The stored number comes from the item's name, here "1". The fallback of -1 is no item's
    // number, so a setting that was not written fails the check.
    EXPECT_EQ(s.settingOr(sc.key, -1), 1);
    EXPECT_FALSE(beating(item));
    EXPECT_TRUE(s.at("Controller").get<SoundPlayer>()->isPlaying());
    auto* burst = s.at("ClickEffect").get<ParticleEffect>();
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_LT(distance(s.at("ClickEffect").position(), item.position()), 1e-4f);

    EXPECT_TRUE(ring.activeSelf());
    EXPECT_EQ(ring.parent(), &item);
    EXPECT_LT(distance(ring.position(), item.position()), 1e-4f);
    EXPECT_TRUE(nearlyEqual(ring.localScale(), sc.ringScale));

    EXPECT_TRUE(next.activeSelf());
    EXPECT_TRUE(next.get<ScaleHelper2>()->enabled());
    // Taken before stretch runs, since the 0.3 seconds it steps through are also the time in which
    // Next has to change.
    Vec3 nextBefore = next.localScale();
    EXPECT_GT(stretch(s, item, 0.3), 0.05f) << "the punch stretches the item";
    EXPECT_FALSE(nearlyEqual(next.localScale(), nextBefore)) << "Next pulses";

    // The ring travels with its item.
    item.setLocalPosition(item.localPosition() + Vec3{40, 0, 0});
    // No frame runs after the move, so the ring can only have followed as a child of the item;
    // otherwise it would be 40 units behind.
    EXPECT_LT(distance(ring.position(), item.position()), 1e-4f);
  }
}

TEST(SelectionScreens, APickOfAnotherItemMovesTheRingAndBothItemsStayStill) {
  for (const SelectionScreen& sc : kSelectionScreens) {
    SCOPED_TRACE(sc.scene);
    ShellHarness s;
    s.h.open(sc.scene);
    s.h.frames(2);
    SceneObject& ring = s.at("Canvas/Ring");
    s.tap("Canvas/0");
    EXPECT_EQ(s.settingOr(sc.key, -1), 0);
    // Time passes between the two picks, so they are handled in separate frames, unlike in the
    // test of two taps within one frame.
    s.h.seconds(0.3);
    s.tap("Canvas/1");
    EXPECT_EQ(s.settingOr(sc.key, -1), 1);
    EXPECT_EQ(ring.parent(), &s.at("Canvas/1"));
    // A new pick does not give the heartbeat back to the item picked before.
    EXPECT_FALSE(beating(s.at("Canvas/0")));
    EXPECT_FALSE(beating(s.at("Canvas/1")));

    // Without this wait, what is left of the earlier punch could pass for the one measured below.
    s.h.seconds(1.2);   // the punch is over
    s.tap("Canvas/1");  // the same item again: punched and stored again
    EXPECT_EQ(s.settingOr(sc.key, -1), 1);
    EXPECT_GT(stretch(s, s.at("Canvas/1"), 0.3), 0.05f);
  }
}

TEST(SelectionScreens, TapsOnTwoItemsWithinOneFramePickBothInTurn) {
  for (const SelectionScreen& sc : kSelectionScreens) {
    SCOPED_TRACE(sc.scene);
    ShellHarness s;
    s.h.open(sc.scene);
    s.h.frames(2);
    SceneObject& ring = s.at("Canvas/Ring");
    for (const char* item : {"Canvas/0", "Canvas/1"}) {
      // The input takes screen positions, so the item's world position is converted first.
      Vec2 p = s.h.toScreen(s.at(item).position());
      // Both presses are handed over before any frame runs, so neither item has been dealt with
      // when the other's events arrive.
      s.h->input().pointerDown(p);
      s.h->input().pointerUp(p);
    }
    s.h.frames(6);
    EXPECT_FALSE(beating(s.at("Canvas/0")));
    EXPECT_FALSE(beating(s.at("Canvas/1")));
    // The picks are taken in the order of the events, so the last one keeps the ring and the
    // setting.
    EXPECT_EQ(ring.parent(), &s.at("Canvas/1"));
    EXPECT_EQ(s.settingOr(sc.key, -1), 1);
  }
}

TEST(SelectionScreens, AnItemWhoseNameIsNoWholeNumberStopsThePickAfterItsBeat) {
  // Text after the digits ("12a", "1.5", "0x10"), a sign without digits and a blank between sign
  // and digits all spoil a name. 2147483648 is one more than a 32-bit int holds.
  const char* const badNames[] = {"12a", "", " 7x", "-", "2147483648", "1.5", "- 3", "0x10"};
  for (const SelectionScreen& sc : kSelectionScreens) {
    for (const char* name : badNames) {
      SCOPED_TRACE(std::string(sc.scene) + " \"" + name + "\"");
      ShellHarness s;
      s.h.open(sc.scene);
      s.h.frames(2);
      // The reference is taken before the rename, because the path "Canvas/0" follows the name.
      SceneObject& item = s.at("Canvas/0");
      item.setName(name);
      s.h->ui().pressForTest(item);
      s.h.frames(1);
      // The heartbeat stops before the name is read as a number, so it is the one trace a failed
      // pick leaves; everything checked below comes after that step.
      EXPECT_FALSE(beating(item));
      EXPECT_FALSE(s.h->settings().has(sc.key));
      EXPECT_FALSE(s.at("Canvas/Ring").activeSelf());
      EXPECT_FALSE(s.at("Canvas/Next").activeSelf());
      EXPECT_FALSE(s.at("Controller").get<SoundPlayer>()->isPlaying());
      EXPECT_FALSE(s.at("ClickEffect").get<ParticleEffect>()->isPlaying());
    }
  }
}

TEST(SelectionScreens, NamesWithBlanksOrASignStillCount) {
  const struct {
    const char* name;
    int number;
  } names[] = {
      {" 7 ", 7}, {"-3", -3}, {"+12", 12}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    ShellHarness s;
    s.h.open("girlSelection");
    s.h.frames(1);
    s.at("Canvas/1").setName(n.name);
    // The lookup uses the new name, blanks included: " 7 " is found at "Canvas/ 7 ".
    s.h->ui().pressForTest(s.at("Canvas/" + std::string(n.name)));
    // The fallback of 99 is none of the expected numbers; -1 would be less clear here, as negative
    // numbers are valid.
    EXPECT_EQ(s.settingOr(kGirlSelectedKey, 99), n.number);
    EXPECT_EQ(girlSelection::Instance()->current, n.number);
  }
}

TEST(SelectionScreens, ThePickedItemIsTheSelectedControlNotAnArgument) {
  ShellHarness s;
  s.h.open("girlSelection");
  s.h.frames(1);
  s.h->ui().setSelected(nullptr);
  // Calling the method by name involves no press, so the selection stays as set above: with none,
  // nothing is stored.
  s.h->callByName(s.at("Controller"), "girlClick");
  EXPECT_FALSE(s.h->settings().has(kGirlSelectedKey));
  s.h->ui().setSelected(&s.at("Canvas/Back"));  // no heartbeat on it: the pick stops
  s.h->callByName(s.at("Controller"), "girlClick");
  EXPECT_FALSE(s.h->settings().has(kGirlSelectedKey));
  EXPECT_FALSE(s.at("Canvas/Next").activeSelf());
}

TEST(CharacterScreen, NextOpensTheLevelScreenAndBackTheMenu) {
  const struct {
    const char* control;
    const char* opens;
  } cases[] = {{"Canvas/Next", "level1"}, {"Canvas/Back", "MainScene"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    ShellHarness s;
    s.h.open("girlSelection");
    s.h.frames(1);
    // Next is hidden until an item is picked, so the pick has to come first.
    s.tap("Canvas/0");
    s.h.frames(1);
    s.tap(c.control);
    EXPECT_EQ(s.h->sceneName(), c.opens);
  }
}

TEST(CharacterScreen, ComingBackShowsEveryItemBeatingAndNoRingButKeepsThePick) {
  ShellHarness s;
  s.h.open("girlSelection");
  s.h.frames(1);
  s.tap("Canvas/1");
  s.tap("Canvas/Next");
  ASSERT_EQ(s.h->sceneName(), "level1");
  s.tap("Canvas/Back");
  // Stops here if the scene is wrong, since the lookups below would throw or find another screen's
  // items.
  ASSERT_EQ(s.h->sceneName(), "girlSelection");
  s.h.frames(1);
  EXPECT_TRUE(beating(s.at("Canvas/0")));
  EXPECT_TRUE(beating(s.at("Canvas/1")));
  EXPECT_FALSE(s.at("Canvas/Ring").activeSelf());
  // The setting outlives the change of scene, but the reopened screen does not restore the ring
  // from it.
  EXPECT_EQ(s.settingOr(kGirlSelectedKey, -1), 1);
}

TEST(LevelScreen, TheItemsNameTheCareAndTheDecorationLevels) {
  ShellHarness s;
  s.h.open("level1");
  const struct {
    const char* item;
    const char* scene;
  } items[] = {{"Canvas/0", "level3"}, {"Canvas/1", "level2"}};
  // Reads the wiring without pressing. The numbers do not run with the scene names: item 0 leads
  // to level3 and item 1 to level2.
  for (const auto& i : items) {
    auto* b = s.at(i.item).get<Button>();
    EXPECT_EQ(b->op, "levelSelect");
    EXPECT_TRUE(b->hasArg);
    EXPECT_EQ(b->arg, i.scene);
  }
}

// A level screen whose items lead to scenes that exist already.
const char* kLevelScreen = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Spark", "components": [{"type": "ParticleEffect"}]},
  {"name": "Burst", "components": [{"type": "ParticleEffect"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "0", "position": [-300, 0, 0], "components": [{"type": "Image"},
      {"type": "Button", "target": "SelectionScreen", "op": "levelSelect", "arg": "MainScene"},
      {"type": "HeartBeatAnimationEffect"}]},
    {"name": "1", "position": [300, 0, 0], "components": [{"type": "Image"},
      {"type": "Button", "target": "SelectionScreen", "op": "levelSelect", "arg": "girlSelection"},
      {"type": "HeartBeatAnimationEffect"}]},
    {"name": "Ring", "active": false, "components": [{"type": "Image"}]},
    {"name": "Next", "active": false, "components": [{"type": "Image"},
      {"type": "RectPlacement", "anchoredPosition": [0, -300], "sizeDelta": [200, 200]},
      {"type": "Button", "target": "SelectionScreen", "op": "GoToNext"}]}]},
  {"name": "SelectionScreen", "components": [
    {"type": "levelSelection", "clickEffect": "Burst", "circle2": "Canvas/Ring", "completion": "SelectionScreen",
     "Next": "Canvas/Next", "FingerEffect": "Spark"},
    {"type": "SoundPlayer", "clip": "pick.ogg"}]}]})";

// The button's argument is remembered even when the pick itself stops at the name. The first press
// stores 0, shows Next and remembers MainScene; the second replaces that with girlSelection,
// whether its item is called "1" or "one", and Next goes there.
TEST(LevelScreen, NextOpensTheSceneOfTheLastItemPressedEvenIfItsNameWasNoNumber) {
  const struct {
    const char* name;
    const char* secondName;
    const char* opens;
  } cases[] = {
      {"picking one level, then another", "1", "girlSelection"},
      {"the second item's name is no number", "one", "girlSelection"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShellHarness s;
    s.h.openText(kLevelScreen, "level1");
    s.h.frames(1);
    s.h->ui().pressForTest(s.at("Canvas/0"));
    EXPECT_EQ(s.settingOr(kLevelSelectedKey, -1), 0);
    s.at("Canvas/1").setName(c.secondName);
    s.h->ui().pressForTest(s.at(std::string("Canvas/") + c.secondName));
    s.tap("Canvas/Next");
    EXPECT_EQ(s.h->sceneName(), c.opens);
  }
}

TEST(LevelScreen, NextBeforeAnyPickOpensNothing) {
  ShellHarness s;
  s.h.openText(kLevelScreen, "level1");
  s.h.frames(1);
  LogCapture log(s.h->log());
  // Next is hidden before a pick, so its method is called by name.
  s.h->callByName(s.at("SelectionScreen"), "GoToNext");
  // Gives a requested scene change a frame to happen before the name is checked.
  s.h.frames(1);
  EXPECT_EQ(s.h->sceneName(), "level1");
  EXPECT_EQ(log.errors(), 0);
}

TEST(LevelScreen, BackOpensTheCharacterScreen) {
  ShellHarness s;
  s.h.open("level1");
  s.h.frames(1);
  s.tap("Canvas/Back");
  EXPECT_EQ(s.h->sceneName(), "girlSelection");
}

TEST(SelectionScreens, EveryPressSparklesUnderTheFingerWhereverItLands) {
  for (const SelectionScreen& sc : kSelectionScreens) {
    SCOPED_TRACE(sc.scene);
    ShellHarness s;
    s.h.open(sc.scene);
    s.h.frames(1);
    auto* spark = s.at("FingerEffect").get<ParticleEffect>();
    const Vec3 empty{6.5f, 3.2f, 0};
    s.h.tap(empty);
    EXPECT_LT(distance(s.at("FingerEffect").position(), empty), 1e-3f);
    EXPECT_TRUE(spark->isPlaying());

    Vec3 sw = s.at("Canvas/SoundBtn").position();
    s.h.tap(sw);  // a press on a button sparkles too
    // The sparkle takes the button's x and y but lies at z 0, whatever the button's own depth.
    EXPECT_LT(distance(s.at("FingerEffect").position(), {sw.x, sw.y, 0}), 1e-3f);
  }
}

}  // namespace
}  // namespace kc::test
