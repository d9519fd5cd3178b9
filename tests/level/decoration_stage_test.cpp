// The dress-up level: the grid buttons come in, a grid button brings its grid
// and stands out, an item button dresses the girl's slot of the chosen grid.

#include <algorithm>

#include "decoration_driver.h"
#include "platform/ads/advertising.h"
#include "platform/ads/scripted_ad_sdk.h"

namespace kc::test {
namespace {

// Drives the dress-up scene with simulated taps and checks the level's public state after each
// one. The opening tests measure when the grid buttons glide in and whether an interstitial is
// requested. The remaining fixtures first wait for those buttons to rest, because a tap goes to a
// control's current position. An item can only be tapped once its grid has been brought in, so
// those tests choose a grid before applying an item. The checks then follow the result through the
// girl's slots, the two marker rings, the scales, the sounds and the bursts.
constexpr float kFrame = Harness::kFrame;
// Added to a local scale, not multiplied: a control at 0.5 would go to 0.6, and one at 1 to 1.1.
const Vec3 kEnlarged{0.1f, 0.1f, 0.1f};

// --- opening -------------------------------------------------------------------------

class GridButtonsComeIn : public ::testing::TestWithParam<int> {};

// Steps frame by frame and records when the buttons first move and when they reach the marker, so
// the delay and the length of the glide are checked separately.
TEST_P(GridButtonsComeIn, TheShownGirlsButtonsGlideToTheirMarkerInFourTenths) {
  const int girl = GetParam();
  DressUpDriver d(girl);
  level3& lvl = d.lvl();
  ASSERT_EQ(lvl.animalsSelected, girl);
  EXPECT_TRUE(lvl.animals[girl]->activeSelf());
  EXPECT_FALSE(lvl.animals[1 - girl]->activeSelf());

  // Stops short of the 0.2 s at which the glide begins, so the position read below as the start is
  // still the resting one.
  d.h.seconds(0.15);
  ASSERT_EQ(lvl.gridBtns, lvl.gBtns[girl]);
  ASSERT_EQ(lvl.decoParent, lvl.dparents[girl]);
  for (int k = 0; k < kGridCount; ++k) EXPECT_FALSE(d.slot(k)->activeSelf()) << "slot " << k;

  SceneObject* buttons = lvl.gridBtns;
  const Vec3 start = buttons->position();
  const Vec3 end = lvl.gridPos1->position();
  double startedAt = -1, arrivedAt = -1;
  bool halfwayChecked = false;
  // The 2 s cap turns a glide that never arrives into a failed assertion instead of an endless
  // loop.
  while (arrivedAt < 0 && d.h->time() < 2.0) {
    d.h.frames(1);
    Vec3 now = buttons->position();
    // Movement is only seen after the frame that caused it, so the start is put one frame earlier.
    if (startedAt < 0 && !(now == start)) startedAt = d.h->time() - kFrame;
    if (startedAt >= 0 && !halfwayChecked && d.h->time() - startedAt >= 0.2 - 1e-6) {
      // A straight, even glide: halfway in time is halfway in space.
      float along = length(now - start) / length(end - start);
      // The tolerance of 0.05 of the path is 0.02 s of a 0.4 s glide, which leaves room for the
      // sample landing a little after the exact midpoint.
      EXPECT_NEAR(along, 0.5f, 0.05f);
      halfwayChecked = true;
    }
    if (nearlyEqual(now, end)) arrivedAt = d.h->time();
  }
  ASSERT_GE(arrivedAt, 0) << "never arrived";
  EXPECT_TRUE(buttons->activeSelf());
  EXPECT_NEAR(startedAt, 0.2, 2.5 * kFrame);
  EXPECT_NEAR(arrivedAt - startedAt, 0.4, 1.5 * kFrame);
  // The other girl's buttons stay away and hidden.
  SceneObject* other = lvl.gBtns[1 - girl];
  EXPECT_FALSE(other->activeSelf());
  // Distance is checked as well as the hidden state, so the other set would not overlap the shown
  // one even if it were active.
  EXPECT_GT(std::abs(other->position().x - end.x), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Girls, GridButtonsComeIn, ::testing::Values(0, 1));

// The interstitial is asked for at opening only in the dress-up level, and
// only when the advertising service is there; the stage starts either way.
struct AdCase {
  const char* scene;
  bool service;
  // Stands for one loaded check, one show call and an interstitial on screen; when false, none of
  // the three may happen.
  bool asked;
};

class OpeningInterstitial : public ::testing::TestWithParam<AdCase> {};

int callsStartingWith(const ScriptedAdSdk& sdk, const std::string& prefix) {
  // Searching backwards from position 0 can only match at the very start, so this is a prefix test
  // that also counts calls with text after the name.
  return static_cast<int>(std::count_if(sdk.calls().begin(), sdk.calls().end(),
                                        [&](const auto& c) { return c.rfind(prefix, 0) == 0; }));
}

TEST_P(OpeningInterstitial, IsAskedForOnlyInTheDressUpLevelWithTheService) {
  const AdCase c = GetParam();
  // The level is not opened yet: the scripted SDK has to be in place before any scene can call it.
  DressUpDriver d(-1, false);
  ScriptedAdSdk& sdk = d.h->ads().useSdk<ScriptedAdSdk>();
  sdk.completeLoadsAtOnce();
  if (c.service) {
    // A scene with just a camera and the ads prefab brings the service up before the level opens.
    // Without this step the level has to cope with no service.
    d.h.openText(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"prefab": "prefabs/AdmobAds.json"}]})");
    d.h.frames(1);
  }
  // Counts are taken after the service has started, so the checks below see only the calls added
  // by opening the level.
  const int before = callsStartingWith(sdk, "interstitial.show");
  const int checksBefore = callsStartingWith(sdk, "interstitial.isLoaded");
  d.h.open(c.scene);
  d.h.frames(1);
  EXPECT_EQ(callsStartingWith(sdk, "interstitial.isLoaded") - checksBefore, c.asked ? 1 : 0);
  EXPECT_EQ(callsStartingWith(sdk, "interstitial.show") - before, c.asked ? 1 : 0);
  EXPECT_EQ(sdk.interstitialShowing(), c.asked);

  d.h.seconds(0.3);
  if (std::string(c.scene) == "level2") {
    ASSERT_NE(d.lvl().gridBtns, nullptr) << "the stage starts whether or not an ad showed";
    EXPECT_TRUE(d.lvl().gridBtns->activeSelf());
  } else {
    // The same level class runs both scenes, so a null button group is what shows that the
    // dress-up stage did not start.
    EXPECT_EQ(d.lvl().gridBtns, nullptr) << "no dress-up outside the dress-up level";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, OpeningInterstitial,
                         ::testing::Values(AdCase{"level2", true, true},
                                           AdCase{"level2", false, false},
                                           AdCase{"level3", true, false}));

// --- choosing a grid -----------------------------------------------------------------

class ChoosingGrids : public ::testing::Test {
 protected:
  // Besides waiting for the buttons, this confirms that all four share one scale, which lets a
  // single base value serve for every button in the later checks.
  void SetUp() override {
    d.waitForGridButtons();
    base = d.gridButton(0)->localScale();
    for (int k = 1; k < kGridCount; ++k) ASSERT_EQ(d.gridButton(k)->localScale(), base);
  }
  level3& lvl() { return d.lvl(); }

  // Every grid but the chosen one waits 20 units to the right of the grids' marker.
  void expectOnlyGridShown(int chosen) {
    Vec3 place = lvl().gridPos2->position();
    for (int k = 0; k < kGridCount; ++k) {
      SCOPED_TRACE("grid " + std::to_string(k));
      if (k == chosen) {
        EXPECT_TRUE(d.grid(k)->activeSelf());
        expectNearVec(d.grid(k)->position(), place);
      } else {
        // The active state is left unchecked here, since a grid that has been shown and sent away
        // stays active at its waiting place.
        expectNearVec(d.grid(k)->position(), place + Vec3{20, 0, 0});
      }
    }
  }
  void expectOnlyButtonEnlarged(int chosen) {
    // The tight tolerance catches an enlargement that is applied twice or never undone: either
    // leaves a button 0.1 off.
    for (int k = 0; k < kGridCount; ++k)
      expectNearVec(d.gridButton(k)->localScale(), k == chosen ? base + kEnlarged : base, 1e-6f);
  }

  DressUpDriver d;
  Vec3 base;
};

TEST_F(ChoosingGrids, TheChosenGridComesInItsButtonStandsOutAndTheRingMarksIt) {
  SoundPlayer* click = lvl().clickSound;
  d.chooseGrid(kEarrings);
  SceneObject* chosen = d.gridButton(kEarrings);
  EXPECT_EQ(lvl().btnSelected, kEarrings);
  // A grid tap sets both indices to the grid. An item tap later overwrites only this one with the
  // item's index.
  EXPECT_EQ(lvl().current, kEarrings);
  expectOnlyButtonEnlarged(kEarrings);
  expectOnlyGridShown(kEarrings);
  // The start time is used because the click may already have ended during the 0.55 s that
  // chooseGrid waits.
  EXPECT_GE(click->startedAt, 0) << "the click sounded";
  EXPECT_TRUE(burstPlayed(lvl().clickEffect));
  expectNearVec(lvl().clickEffect->object().position(), chosen->position());

  SceneObject* ring = lvl().circle1;
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_EQ(ring->parent(), chosen);
  expectNearVec(ring->position(), chosen->position());
  EXPECT_EQ(ring->localScale(), (Vec3{0.06f, 0.06f, 1}));
  EXPECT_FALSE(lvl().circle2->activeSelf());

  // Another grid: the first button shrinks back, its grid leaves.
  d.chooseGrid(kBows);
  EXPECT_EQ(lvl().btnSelected, kBows);
  expectOnlyButtonEnlarged(kBows);
  expectOnlyGridShown(kBows);
  EXPECT_TRUE(d.grid(kEarrings)->activeSelf()) << "a grid that leaves is not hidden";
  EXPECT_EQ(ring->parent(), d.gridButton(kBows));
  expectNearVec(ring->position(), d.gridButton(kBows)->position());
}

// A later start time proves that the click was played again. The button must stay at base plus
// 0.1, not reach base plus 0.2, and the grid must not be sent away as if another had been chosen.
TEST_F(ChoosingGrids, ChoosingTheSameGridAgainReplaysTheClickButDoesNotGrowTheButton) {
  d.chooseGrid(kGlasses);
  const double firstClick = lvl().clickSound->startedAt;
  d.chooseGrid(kGlasses);
  EXPECT_GT(lvl().clickSound->startedAt, firstClick);
  expectOnlyButtonEnlarged(kGlasses);
  expectOnlyGridShown(kGlasses);
  EXPECT_EQ(lvl().circle1->parent(), d.gridButton(kGlasses));
}

TEST_F(ChoosingGrids, AQuickSecondChoiceTakesOverTheGridsStillMoving) {
  d.tap(d.gridButton(kBows));
  // Shorter than the 0.55 s allowed for a glide, so the second tap arrives while the first grid is
  // still travelling. That grid must still end exactly 20 units away.
  d.h.seconds(0.2);
  d.chooseGrid(kNecklaces);
  expectOnlyGridShown(kNecklaces);
}

// --- applying items ------------------------------------------------------------------

class ApplyingItems : public ChoosingGrids {};

TEST_F(ApplyingItems, AnItemDressesTheChosenGridsSlotWithABounceAndACelebration) {
  d.chooseGrid(kGlasses);
  const double clickBefore = lvl().clickSound->startedAt;
  SceneObject* item = d.item(kGlasses, 4);
  SceneObject* slot = d.slot(kGlasses);
  // Both scales are read before the tap, because the tap enlarges the item and sets the slot
  // bouncing.
  const Vec3 slotScale = slot->localScale();
  const Vec3 itemBase = item->localScale();
  d.applyItem(kGlasses, 4);

  // The item index replaces the grid index here, while btnSelected keeps the grid and so still
  // tells which slot to dress.
  EXPECT_EQ(lvl().current, 4);
  EXPECT_EQ(lvl().btnSelected, kGlasses);
  EXPECT_TRUE(slot->activeSelf());
  ASSERT_NE(d.worn(kGlasses), nullptr);
  EXPECT_EQ(d.worn(kGlasses), d.picture(kGlasses, 4));
  EXPECT_EQ(d.worn(kGlasses)->name, "glasses_4.svg");
  for (int k = 0; k < kGridCount; ++k) {
    if (k != kGlasses) {
      EXPECT_FALSE(d.slot(k)->activeSelf()) << "slot " << k;
    }
  }
  expectNearVec(item->localScale(), itemBase + kEnlarged, 1e-6f);
  for (int i = 0; i < kItemsPerGrid; ++i) {
    if (i != 4) {
      EXPECT_EQ(d.item(kGlasses, i)->localScale(), itemBase) << "item " << i;
    }
  }

  EXPECT_TRUE(lvl().completion->isPlaying());
  EXPECT_EQ(lvl().clickSound->startedAt, clickBefore) << "an item makes no click sound";
  ASSERT_NE(lvl().applyEffect, nullptr);
  EXPECT_NE(std::find(lvl().explosion.begin(), lvl().explosion.end(), lvl().applyEffect),
            lvl().explosion.end());
  EXPECT_TRUE(burstPlayed(lvl().applyEffect));
  const auto& phrases = SoundsManagerr::instance->ExpressionSound;
  // Any phrase will do, so the test does not depend on which one is picked.
  EXPECT_TRUE(
      std::any_of(phrases.begin(), phrases.end(), [](SoundPlayer* p) { return p->isPlaying(); }));
  expectNearVec(lvl().clickEffect->object().position(), item->position());

  SceneObject* ring = lvl().circle2;
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_EQ(ring->parent(), item);
  expectNearVec(ring->position(), item->position());

  // The slot swings out tall and settles back where it was.
  float tallest = 0;
  for (int f = 0; f < 66; ++f) {
    d.h.frames(1);
    // Tracks the greatest height above the resting scale, since the peak may fall on any frame of
    // the bounce.
    tallest = std::max(tallest, slot->localScale().y - slotScale.y);
  }
  EXPECT_GT(tallest, 0.1f);
  // Compared exactly: a small remainder would add up over repeated bounces.
  EXPECT_EQ(slot->localScale(), slotScale);
}

TEST_F(ApplyingItems, EachGridDressesItsOwnSlotAndEarlierSlotsKeepTheirItems) {
  struct Step {
    int grid, item;
  };
  // Bows come first and last with different items, so the last step checks replacement while the
  // other three slots are filled. After the second step, for example, only slots 0 and 3 may be
  // active.
  const Step steps[] = {{kBows, 2}, {kNecklaces, 5}, {kEarrings, 0}, {kGlasses, 3}, {kBows, 1}};
  // A null entry means that the grid has not been used yet, so its slot must still be hidden.
  SpriteRef expected[kGridCount] = {};
  for (const Step& s : steps) {
    SCOPED_TRACE("grid " + std::to_string(s.grid) + " item " + std::to_string(s.item));
    d.chooseGrid(s.grid);
    EXPECT_FALSE(lvl().circle2->activeSelf()) << "choosing a grid hides the item ring";
    d.applyItem(s.grid, s.item);
    expected[s.grid] = d.picture(s.grid, s.item);
    for (int k = 0; k < kGridCount; ++k) {
      EXPECT_EQ(d.slot(k)->activeSelf(), expected[k] != nullptr) << "slot " << k;
      if (expected[k]) {
        EXPECT_EQ(d.worn(k), expected[k]) << "slot " << k;
      }
    }
  }
}

TEST_F(ApplyingItems, AnotherItemReplacesThePictureAndTakesOverTheEnlargementAndTheRing) {
  d.chooseGrid(kEarrings);
  const Vec3 itemBase = d.item(kEarrings, 0)->localScale();
  d.applyItem(kEarrings, 1);
  // World scale is compared because the ring is a child of the item, so its local scale alone
  // would not show the size seen on screen.
  const Vec3 ringSize = lvl().circle2->worldScale();

  // Back and forth between items: the ring keeps one size on every item.
  for (int i : {3, 5, 1, 0, 2}) {
    SCOPED_TRACE("item " + std::to_string(i));
    d.applyItem(kEarrings, i);
    EXPECT_EQ(d.worn(kEarrings), d.picture(kEarrings, i));
    // Checks all six items after every tap, so the previously chosen one must have shrunk back.
    for (int j = 0; j < kItemsPerGrid; ++j)
      expectNearVec(d.item(kEarrings, j)->localScale(), j == i ? itemBase + kEnlarged : itemBase,
                    1e-6f);
    EXPECT_EQ(lvl().circle2->parent(), d.item(kEarrings, i));
    expectNearVec(lvl().circle2->worldScale(), ringSize, 1e-6f);
  }

  // Tapping the chosen item again changes no size.
  d.applyItem(kEarrings, 2);
  // A second enlargement would give base plus 0.2 here.
  expectNearVec(d.item(kEarrings, 2)->localScale(), itemBase + kEnlarged, 1e-6f);
  expectNearVec(lvl().circle2->worldScale(), ringSize, 1e-6f);
}

// Unlike grid buttons, items only give up their enlargement to another item of the same grid. The
// base scale read from the bows also serves for the glasses, so the two grids must use equal item
// sizes.
TEST_F(ApplyingItems, TheItemEnlargedInAnotherGridStaysEnlarged) {
  d.chooseGrid(kBows);
  const Vec3 itemBase = d.item(kBows, 0)->localScale();
  d.applyItem(kBows, 3);
  d.chooseGrid(kGlasses);
  d.applyItem(kGlasses, 0);
  expectNearVec(d.item(kBows, 3)->localScale(), itemBase + kEnlarged, 1e-6f);
  expectNearVec(d.item(kGlasses, 0)->localScale(), itemBase + kEnlarged, 1e-6f);
  EXPECT_EQ(d.worn(kBows), d.picture(kBows, 3)) << "the stage never takes a decoration off";
}

// Every item of every grid, for each girl, through taps alone.
class EveryItem : public ::testing::TestWithParam<int> {};

TEST_P(EveryItem, EveryItemOfEveryGridCanBeWorn) {
  DressUpDriver d(GetParam());
  d.waitForGridButtons();
  // Must follow the order of the Grid enum: grid 3, item 5 expects "necklace_5.svg".
  const char* stems[kGridCount] = {"bow_", "glasses_", "earrings_", "necklace_"};
  for (int k = 0; k < kGridCount; ++k) {
    d.chooseGrid(k);
    for (int i = 0; i < kItemsPerGrid; ++i) {
      SCOPED_TRACE("grid " + std::to_string(k) + " item " + std::to_string(i));
      // Items follow each other without a wait, so a new one must be accepted while the slot is
      // still bouncing from the last.
      d.applyItem(k, i);
      ASSERT_NE(d.worn(k), nullptr);
      EXPECT_EQ(d.worn(k)->name, stems[k] + std::to_string(i) + ".svg");
    }
  }
  for (int k = 0; k < kGridCount; ++k) EXPECT_TRUE(d.slot(k)->activeSelf());
  EXPECT_EQ(d.lvl().decoParent->parent()->parent(), d.lvl().animals[GetParam()])
      << "the slots belong to the girl shown";
}

INSTANTIATE_TEST_SUITE_P(Girls, EveryItem, ::testing::Values(0, 1));

}  // namespace
}  // namespace kc::test
