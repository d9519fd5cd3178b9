/*
 * Checks the heartbeat by sampling an item's scale frame by frame and comparing the extremes in
 * chosen time windows. The item rests at 2, so an intensity of 1.1 should peak at 2.2. The tests
 * cover repeated beats, switching off in mid-beat, and switching on at a changed scale.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ambient/heart_beat_animation_effect.h"
#include "ambient_scene.h"
#include "harness.h"

namespace kc::test {
namespace {

// Starts inverted, so the first sample replaces both ends.
struct Range {
  float low = 1e9f, high = -1e9f;
};
Range scaleRange(Harness& h, SceneObject& o, double seconds) {
  Range r;
  for (double end = h->time() + seconds; h->time() < end;) {
    h.frames(1);
    r.low = std::min(r.low, o.localScale().x);
    r.high = std::max(r.high, o.localScale().x);
    // Checked on every sampled frame: x and y must beat together while z keeps its 3.
    EXPECT_FLOAT_EQ(o.localScale().x, o.localScale().y);
    EXPECT_FLOAT_EQ(o.localScale().z, 3.0f);
  }
  return r;
}

std::string beatScene(float intensity) {
  return ambientScene(R"({"name": "Item", "scale": [2, 2, 3], "components": [
    {"type": "HeartBeatAnimationEffect", "intensity": )" +
                      std::to_string(intensity) + "}]}");
}

TEST(HeartBeat, SwellsQuicklyToItsIntensitySettlesSlowlyAndBeatsAgain) {
  const struct {
    float intensity;
    // The resting scale times the intensity: 2 x 1.1 = 2.2, and 2 x 0.8 = 1.6, where the item
    // shrinks instead.
    float swollen;
  } cases[] = {{1.1f, 2.2f}, {0.8f, 1.6f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intensity);
    Harness h;
    h.openText(beatScene(c.intensity));
    SceneObject& item = *h.obj("Item");
    // A beat: about 0.18 s swelling, 0.5 s settling, 0.1 s resting.
    Range swell = scaleRange(h, item, 0.25);
    // Below an intensity of 1 the extreme of the beat is the low end, so the compared side changes
    // with the case.
    EXPECT_FLOAT_EQ(c.intensity > 1 ? swell.high : swell.low, c.swollen);
    // This window runs from 0.25 to 0.75 s, past the end of settling at about 0.68 and short of
    // the next beat at about 0.78.
    Range settle = scaleRange(h, item, 0.5);
    EXPECT_FLOAT_EQ(c.intensity > 1 ? settle.low : settle.high, 2.0f) << "settles exactly at rest";
    Range next = scaleRange(h, item, 0.6);
    EXPECT_FLOAT_EQ(c.intensity > 1 ? next.high : next.low, c.swollen) << "and beats again";
  }
}

TEST(HeartBeat, DisabledItFinishesTheBeatUnderWayAndStartsNoOther) {
  Harness h;
  h.openText(beatScene(1.1f));
  SceneObject& item = *h.obj("Item");
  // At 0.1 s the item is still swelling, so reaching 2.2 later proves that the beat went on after
  // the switch-off.
  h.seconds(0.1);
  item.get<HeartBeatAnimationEffect>()->setEnabled(false);
  Range rest = scaleRange(h, item, 0.8);
  EXPECT_FLOAT_EQ(rest.high, 2.2f);
  // By 0.9 s a second beat would be under way, so a scale of exactly 2 shows that none began.
  EXPECT_FLOAT_EQ(item.localScale().x, 2.0f);
  Range after = scaleRange(h, item, 2.0);
  EXPECT_FLOAT_EQ(after.low, 2.0f);
  EXPECT_FLOAT_EQ(after.high, 2.0f);
}

TEST(HeartBeat, EnabledWhileSwollenItTakesThatScaleAsItsRest) {
  Harness h;
  h.openText(beatScene(1.1f));
  SceneObject& item = *h.obj("Item");
  auto* beat = item.get<HeartBeatAnimationEffect>();
  beat->setEnabled(false);
  // Gives a beat already begun time to finish, so it cannot overwrite the scale set next.
  h.seconds(1.0);
  item.setLocalScale({2.5f, 2.5f, 3});
  beat->setEnabled(true);
  EXPECT_FLOAT_EQ(beat->restingX(), 2.5f);
  Range r = scaleRange(h, item, 0.8);
  // The new rest is the base: 2.5 x 1.1 = 2.75, not the 2.2 of the original scale.
  EXPECT_FLOAT_EQ(r.high, 2.75f);
}

}  // namespace
}  // namespace kc::test
