// World moves of objects under a parent that itself moves in the same frame;
// stopping one object among many.

#include <cmath>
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

// Whatever happens to the parents between frames (code moving, turning or
// scaling them, and putting them back as they were; the child moved under
// another parent or to the top), a world move stays on its curve in the world.
TEST_F(UnderParentTest, AWorldMoveStaysOnItsCurveWhateverHappensToItsParents) {
  struct Case {
    const char* how;
    std::function<void(int frame, SceneObject& top, SceneObject& parent, SceneObject& child,
                       SceneObject& other)>
        change;
  };
  const Case cases[] = {
      {"code moves the parent every frame",
       [](int, SceneObject&, SceneObject& parent, SceneObject&, SceneObject&) {
         parent.setLocalPosition(parent.localPosition() + Vec3{0.1f, -0.05f, 0});
       }},
      {"code turns the top object once",
       [](int k, SceneObject& top, SceneObject&, SceneObject&, SceneObject&) {
         if (k == 20) top.setEuler({0, 0, 75});
       }},
      {"the parent is scaled and then put back as it was",
       [](int k, SceneObject&, SceneObject& parent, SceneObject&, SceneObject&) {
         if (k == 10) parent.setLocalScale({3, 0.5f, 1});
         if (k == 40) parent.setLocalScale({2, 2, 1});
       }},
      {"the child goes under another parent",
       [](int k, SceneObject&, SceneObject&, SceneObject& child, SceneObject& other) {
         if (k == 30) child.setParent(&other);
       }},
      {"the child leaves its parent",
       [](int k, SceneObject&, SceneObject&, SceneObject& child, SceneObject&) {
         if (k == 30) child.setParent(nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    SceneObject& top = object("top", {-3, 1, 0});
    top.setEuler({0, 0, 10});
    SceneObject& parent = object("parent", {1, 2, 0}, &top);
    parent.setLocalScale({2, 2, 1});
    parent.setEuler({0, 0, 30});
    SceneObject& other = object("other", {4, -1, 0});
    other.setLocalScale({0.5f, 0.5f, 1});
    // Siblings moving too share the parent's placement with the child.
    SceneObject& sibling = object("sibling", {0, 1, 0}, &parent);
    SceneObject& child = object("child", {0, 0, 0}, &parent);
    tweens().request(linearMove(sibling, {2, 2, 0}, 1.0f));
    const Vec3 start = child.position();
    const Vec3 end{-5, 4, 0};
    tweens().request(linearMove(child, end, 1.0f));
    frames(1);  // all begin
    float worst = 0;
    int worstFrame = 0;
    for (int k = 1; k < 60; ++k) {
      c.change(k, top, parent, child, other);
      frames(1);
      const float p = k / 60.0f;
      for (int a = 0; a < 2; ++a) {
        float off = std::abs(child.position()[a] - (start[a] + (end[a] - start[a]) * p));
        if (off > worst) {
          worst = off;
          worstFrame = k;
        }
      }
    }
    EXPECT_LT(worst, 1e-4f) << "off its curve by " << worst << " at frame " << worstFrame;
    frames(1);
    for (int a = 0; a < 2; ++a) EXPECT_NEAR(child.position()[a], end[a], 1e-4f);
    for (SceneObject* o : {&top, &other, &child}) o->destroy();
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
