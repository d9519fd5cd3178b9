// Ending endless tweens with HideHand, and real-time image fades.

#include "helpers_fixture.h"
#include "platform/ui/controls.h"

namespace kc::helpers_test {
namespace {

using HelperHideHand = HelpersTest;
using HelperFadeTo = HelpersTest;

// Checks how HideHand and FadeTo differ in what they act on: HideHand ends the tweens of one
// object and switches it off, while a fade lives in the Image and never appears in the tween
// count. Frames of 1/60 s turn each duration into a frame number, so a test can look at the middle
// of a pass or fade and again at its end.
TEST_F(HelperHideHand, EndsEveryEndlessRequestWhereItIsWithoutHandlers) {
  SceneObject* hand = object("hand");
  SceneObject* start = object("start", {0, 0, 0});
  SceneObject* end = object("end", {6, 0, 0});
  Receiver& receiver = receiverOn(hand);
  EM::arrowhandAnim(hand, start, end, 0.5f);
  EM::scaleToLoop(hand, 2, 2, 2, 0.5f);
  // A pass of 0.5 s takes 30 frames, so after the starting frame these 40 end 10 frames into the
  // second pass.
  frames(1 + 40);  // one pass done, the next one under way
  EXPECT_EQ(tweensOn(hand), 2);
  Vec3 where = hand->position();
  Vec3 size = hand->localScale();

  EM::HideHand(hand);
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(tweensOn(hand), 0);
  frames(60);
  // Exact equality rules out a jump to the start or end value when the tweens are ended.
  EXPECT_EQ(hand->position(), where);
  EXPECT_EQ(hand->localScale(), size);
  EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(HelperHideHand, StopsOnlyTheObjectsOwnTweens) {
  SceneObject* hand = object("hand");
  SceneObject* child = object("child", {}, hand);
  SceneObject* start = object("start", {0, 0, 0});
  SceneObject* end = object("end", {6, 0, 0});
  EM::moveToLoop(hand, start, end, 0.5f);
  EM::scaleToLoop(child, 2, 2, 2, 0.5f);
  frames(1 + 10);
  EM::HideHand(hand);
  EXPECT_EQ(tweensOn(hand), 0);
  EXPECT_EQ(tweensOn(child), 1);
}

TEST_F(HelperFadeTo, FadesInRealTimeWhileGameTimeStands) {
  SceneObject* obj = object("obj");
  Image* image = obj->add<Image>();
  image->color = {1, 0.5f, 0.5f, 0.8f};
  obj->setActive(false);
  h->setTimeScale(0);
  EM::FadeTo(obj, 1, 0, 2);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(image->drawnAlpha(), 1.0f);
  // 60 frames are 1 s of the 2 s fade, so the alpha from 1 to 0 stands at 0.5.
  frames(60);
  EXPECT_NEAR(image->drawnAlpha(), 0.5f, 1e-3f);
  frames(60);
  EXPECT_EQ(image->drawnAlpha(), 0.0f);  // exactly on the 120th frame of 1/60 s
  EXPECT_FALSE(image->fading());
  EXPECT_EQ(image->color.a, 0.8f);  // the colour is not what fades
  EXPECT_EQ(h->time(), 0.0);
}

TEST_F(HelperFadeTo, IsNoTweenSoStoppingTweensLeavesItRunning) {
  SceneObject* obj = object("obj");
  Image* image = obj->add<Image>();
  EM::FadeTo(obj, 0, 1, 1);
  EXPECT_EQ(tweensOn(obj), 0);
  frames(30);
  h->tweens().stop(*obj);
  EXPECT_TRUE(image->fading());
  // With the 30 before, this makes 61 frames, one more than the 1 s fade needs.
  frames(31);
  EXPECT_EQ(image->drawnAlpha(), 1.0f);
}

TEST_F(HelperFadeTo, TheArrayFormFadesEachAndStopsAtTheFirstWithoutImage) {
  SceneObject* a = object("a");
  SceneObject* b = object("b");
  SceneObject* bare = object("bare");
  SceneObject* c = object("c");
  for (SceneObject* o : {a, b, c}) o->add<Image>();
  // FadeTo switches on what it reaches, so starting c off shows whether the loop got that far.
  c->setActive(false);
  std::vector<SceneObject*> all{a, b, bare, c};
  LogCapture log(h->log());
  EM::FadeTo(all, 0.2f, 0.6f, 0.5f);
  EXPECT_EQ(log.errors(), 1);
  EXPECT_TRUE(log.contains("bare"));
  EXPECT_EQ(a->get<Image>()->drawnAlpha(), 0.2f);
  // 0.5 s is 30 frames, plus one to spare; the error at the third element does not take back the
  // first two fades.
  frames(31);
  EXPECT_EQ(a->get<Image>()->drawnAlpha(), 0.6f);
  EXPECT_EQ(b->get<Image>()->drawnAlpha(), 0.6f);
  EXPECT_TRUE(bare->activeSelf());  // switched on before the image was looked for
  EXPECT_FALSE(c->activeSelf());    // never reached
}

}  // namespace
}  // namespace kc::helpers_test
