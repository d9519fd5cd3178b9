// The sponge counts every dirt spot once and ends on the last distinct one.

#include <vector>

#include "care_level_driver.h"

namespace kc::test {
namespace {

constexpr int kAway = -1;  // a visit to a clean place

// Each list has to name every spot and end on the last new one. A missing spot fails the distinct
// == n check, and an entry after the last new spot fails the toolCount check at the top of the
// loop. The values also index the rubbed vector, so apart from kAway they must stay below
// spotCount().
struct RubCase {
  std::vector<int> visits;  // spot indices in the order rubbed, or kAway
};

class SpongeRubs : public ::testing::TestWithParam<RubCase> {};

TEST_P(SpongeRubs, EachSpotCountsOnceAndTheLastDistinctOneEnds) {
  CareLevelDriver d;
  d.startAt(kSponge);
  level3& lvl = d.lvl();
  SceneObject* sponge = d.tool(kSponge);
  const int n = d.spotCount();
  ASSERT_GE(n, 2);
  EXPECT_EQ(lvl.MaskCounter, 0);
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(d.spot(i)->activeSelf());
    EXPECT_TRUE(d.spot(i)->get<CircleCollider>()->enabled());
    EXPECT_FALSE(d.spot(i)->get<SpriteMask>()->enabled());
  }

  d.grab(sponge);
  EXPECT_TRUE(boxOn(sponge->child(0)));
  expectNear(sponge->localScale(), {1.1f, 1.1f, 1});
  std::vector<bool> rubbed(n, false);
  int distinct = 0;
  // In the second case distinct runs 1, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6: repeats and visits to the
  // clean place leave it where it was.
  for (int v : GetParam().visits) {
    ASSERT_EQ(lvl.toolCount, kSponge) << "ended before every spot was rubbed";
    if (v == kAway) {
      d.rubAt({-3.0f, 1.0f, 0});
    } else {
      d.rub(v);
      if (!rubbed[v]) ++distinct;
      rubbed[v] = true;
      // The rub that brings distinct to n is left out: it ends the activity, which hides the spots
      // and empties the bar, so the checks for a rub in progress no longer hold.
      if (distinct < n) {
        EXPECT_TRUE(d.spot(v)->get<SpriteMask>()->enabled()) << "spot " << v;
        EXPECT_FALSE(d.spot(v)->get<CircleCollider>()->enabled());
        expectNear(lvl.bubbles->object().position(), d.spot(v)->position());
      }
    }
    if (distinct < n) {
      EXPECT_EQ(lvl.MaskCounter, distinct);
      // With six spots, two distinct rubs put the bar at 2/6, about 0.333.
      EXPECT_NEAR(lvl.statusSlider->value(), static_cast<float>(distinct) / n, 1e-5f);
      EXPECT_EQ(lvl.statusSlider->object().activeSelf(), distinct > 0);
    }
  }
  EXPECT_EQ(distinct, n);
  // Ending the activity resets the slider but not this counter.
  EXPECT_EQ(lvl.MaskCounter, n);
  EXPECT_EQ(lvl.toolCount, kEarCleaner);
  EXPECT_FALSE(lvl.dust->activeSelf());
  EXPECT_FALSE(lvl.waterDrops->activeSelf());
  EXPECT_FALSE(lvl.statusSlider->object().activeSelf());
  EXPECT_EQ(lvl.statusSlider->value(), 0.0f);
  EXPECT_FALSE(boxOn(sponge->child(0)));
  EXPECT_TRUE(dragOf(sponge)->isStop);
  for (int i = 0; i < n; ++i) EXPECT_FALSE(d.spot(i)->activeSelf());

  d.letGo();
  d.h.seconds(0.4);
  expectNear(sponge->localPosition(), toolGone(kSponge));
  expectNear(sponge->localScale(), {1, 1, 1});
  EXPECT_NEAR(sponge->localEuler().z, 320.0f, 1e-3f);  // -40 degrees
  d.h.seconds(0.2);
  EXPECT_TRUE(boxOn(d.button(kEarCleaner)));
}

INSTANTIATE_TEST_SUITE_P(Visits, SpongeRubs,
                         ::testing::Values(RubCase{{0, 1, 2, 3, 4, 5}},
                                           RubCase{{0, kAway, 0, 1, 1, 2, kAway, 3, 4, 4, 5}},
                                           RubCase{{5, 4, 3, 2, 1, 0}}));

TEST(SpongeActivity, LettingGoKeepsWhatWasRubbed) {
  CareLevelDriver d;
  d.startAt(kSponge);
  level3& lvl = d.lvl();
  SceneObject* sponge = d.tool(kSponge);
  d.grab(sponge);
  d.rub(2);
  d.letGo();
  EXPECT_FALSE(boxOn(sponge->child(0)));
  EXPECT_FALSE(lvl.rubSound->isPlaying());
  EXPECT_NEAR(sponge->localEuler().z, 320.0f, 1e-3f);
  ASSERT_TRUE(d.until([&] { return d.atHome(sponge); }, 2.0));
  EXPECT_EQ(lvl.MaskCounter, 1);
  EXPECT_TRUE(lvl.statusSlider->object().activeSelf());

  d.grab(sponge);
  // Spot 2 was rubbed in the first hold, so a count still at 1 shows that the spot's rubbed state
  // outlives the release, not just the number. Spot 3 then shows that counting goes on from there.
  d.rub(2);
  EXPECT_EQ(lvl.MaskCounter, 1) << "a rubbed spot stays counted once";
  d.rub(3);
  EXPECT_EQ(lvl.MaskCounter, 2);
}

}  // namespace
}  // namespace kc::test
