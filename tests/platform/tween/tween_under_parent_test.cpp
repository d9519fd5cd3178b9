// World moves of objects under a parent that itself moves in the same frame;
// stopping one object among many.

#include <functional>

#include "tween_fixture.h"

namespace kc::tween_test {
namespace {

// Moves its object one unit to the right each time it is called.
class Shifter : public Component {
 public:
  void shift(float) { object().setLocalPosition(object().localPosition() + Vec3{1, 0, 0}); }
  static void describe(TypeBuilder<Shifter>& t) { t.op("shift", &Shifter::shift); }
};

using UnderParentTest = TweenTest;

// The first child's move is written before the parent moves, the second's
// after: the second must land on its curve in the world, wherever the parent went.
TEST_F(UnderParentTest, AChildMovedAfterItsParentChangedLandsOnItsCurve) {
  h->registry().add<Shifter>("TweenTestShifter");
  struct Case {
    const char* how;
    std::function<void(SceneObject& parent)> moveParent;
  };
  const Case cases[] = {
      {"a tween moves the parent",
       [this](SceneObject& parent) {
         tweens().request(linearMove(parent, {0, 30, 0}, 1.0f));
       }},
      {"a handler moves the parent",
       [this](SceneObject& parent) {
         parent.add<Shifter>();
         tweens().request(
             TweenRequest::value(parent, 0, 1, 1.0f).onUpdate(TweenHandler::onTarget("shift")));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    SceneObject& parent = object("parent", {1, 2, 0});
    parent.setLocalScale({2, 2, 1});
    parent.setEuler({0, 0, 30});
    SceneObject& first = object("first", {0, 0, 0}, &parent);
    SceneObject& second = object("second", {0, 0, 0}, &parent);
    tweens().request(linearMove(first, {5, 0, 0}, 1.0f));
    c.moveParent(parent);
    const Vec3 start = second.position();
    const Vec3 end{-5, 4, 0};
    tweens().request(linearMove(second, end, 1.0f));
    frames(1);  // all begin
    for (int k = 1; k < 60; ++k) {
      frames(1);
      const float p = k / 60.0f;
      for (int a = 0; a < 2; ++a)
        ASSERT_NEAR(second.position()[a], start[a] + (end[a] - start[a]) * p, 1e-4f)
            << "frame " << k << " axis " << a;
    }
    tweens().stop(parent);
    tweens().stop(first);
    tweens().stop(second);
  }
}

using ManyObjectsTest = TweenTest;

// Objects stopped one at a time, before and after the holes they leave are
// closed: each stop takes exactly that object's tweens, the rest run on.
TEST_F(ManyObjectsTest, StoppingOneObjectLeavesEveryOtherObjectsTweensRunning) {
  std::vector<SceneObject*> all;
  for (int i = 0; i < 40; ++i) {
    SceneObject& o = object("o", {static_cast<float>(i), 0, 0});
    tweens().request(linearMove(o, {static_cast<float>(i), 10, 0}, 2.0f));
    if (i % 2) tweens().request(TweenRequest::scaleTo(o, {3, 3, 3}, 2.0f));
    all.push_back(&o);
  }
  auto expectedOn = [](int i) { return 1 + i % 2; };
  std::vector<bool> stopped(all.size(), false);
  frames(2);
  for (int round = 0; round < 4; ++round) {
    for (std::size_t i = static_cast<std::size_t>(round); i < all.size(); i += 5) {
      tweens().stop(*all[i]);
      stopped[i] = true;
    }
    frames(round % 2 ? 1 : 0);  // every other round, a frame closes the holes
    for (std::size_t i = 0; i < all.size(); ++i)
      ASSERT_EQ(tweens().countOn(*all[i]), stopped[i] ? 0 : expectedOn(static_cast<int>(i)))
          << "round " << round << " object " << i;
  }
  std::vector<float> heights;
  for (auto* o : all) heights.push_back(o->position().y);
  frames(10);
  for (std::size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(all[i]->position().y > heights[i], !stopped[i]) << "object " << i;
}

}  // namespace
}  // namespace kc::tween_test
