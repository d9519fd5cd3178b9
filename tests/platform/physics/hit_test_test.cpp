// Pointer hits: the front-most switched-on collider under a world point.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "harness.h"
#include "platform/physics/contact_probe.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"

namespace kc::test {
namespace {

void addSpriteOfOrder(SceneObject& o, int order) { o.add<SpriteRenderer>()->order = order; }

SceneObject* child(Engine& e, SceneObject& parent, const std::string& name) {
  return e.createObject(name, &parent);
}

struct FrontCase {
  const char* name;
  // Dresses the two colliders' objects, both over the origin; "First" was
  // created before "Second".
  std::function<void(Engine&, SceneObject& first, SceneObject& second)> dress;
  const char* winner;
};
void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.name; }

class FrontMost : public ::testing::TestWithParam<FrontCase> {};

// The point x = 0.1 is inside both outlines: the box spans -0.5 to 0.5 and the circle -0.3 to 0.7.
// The cases move objects in z alone, so the choice always rests on which collider is in front.
TEST_P(FrontMost, PicksTheColliderDrawnInFront) {
  const FrontCase& c = GetParam();
  Harness h;
  Engine& e = h.engine();
  SceneObject* first = objectAt(e, "First", {0, 0, 0});
  addBox(*first);
  SceneObject* second = objectAt(e, "Second", {0.2f, 0, 0});
  addCircle(*second);
  c.dress(e, *first, *second);
  SceneObject* hit = h->physics().hitTest({0.1f, 0, 0});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), c.winner);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FrontMost,
    ::testing::Values(
        FrontCase{"HigherSpriteOrderBeatsDepthAndAge",
                  [](Engine&, SceneObject& a, SceneObject& b) {
                    addSpriteOfOrder(a, 5);
                    a.setPosition({0, 0, 3});
                    addSpriteOfOrder(b, 1);
                    b.setPosition({0.2f, 0, -3});
                  },
                  "First"},
        FrontCase{"SmallerZWinsWhenOrdersTie",
                  [](Engine&, SceneObject& a, SceneObject& b) {
                    addSpriteOfOrder(a, 2);
                    a.setPosition({0, 0, -1});
                    addSpriteOfOrder(b, 2);
                    b.setPosition({0.2f, 0, 2});
                  },
                  "First"},
        FrontCase{"LaterCreatedWinsAFullTie", [](Engine&, SceneObject&, SceneObject&) {}, "Second"},
        FrontCase{"ChildSpriteStandsInForAMissingOne",
                  [](Engine& e, SceneObject& a, SceneObject& b) {
                    addSpriteOfOrder(*child(e, a, "Picture"), 4);
                    addSpriteOfOrder(b, 2);
                  },
                  "First"},
        FrontCase{"NearestChildSpriteNotTheDeepest",
                  [](Engine& e, SceneObject& a, SceneObject& b) {
                    SceneObject* frame = child(e, a, "Frame");
                    addSpriteOfOrder(*child(e, *frame, "Deep"), 9);
                    addSpriteOfOrder(*child(e, a, "Shallow"), 1);
                    addSpriteOfOrder(b, 3);
                  },
                  "Second"},
        FrontCase{"OwnSpriteBeatsItsChildren",
                  [](Engine& e, SceneObject& a, SceneObject& b) {
                    addSpriteOfOrder(a, 0);
                    addSpriteOfOrder(*child(e, a, "Badge"), 9);
                    addSpriteOfOrder(b, 1);
                  },
                  "Second"},
        FrontCase{"NoSpriteCountsAsZero",
                  [](Engine&, SceneObject&, SceneObject& b) { addSpriteOfOrder(b, -1); }, "First"}),
    [](const ::testing::TestParamInfo<FrontCase>& i) { return std::string(i.param.name); });

TEST(HitTest, SwitchedOffCollidersAreNotHit) {
  Harness h;
  Engine& e = h.engine();
  SceneObject* back = objectAt(e, "Back", {0, 0, 0});
  addBox(*back, {4, 4});
  SceneObject* front = objectAt(e, "Front", {0, 0, 0});
  Collider* frontCollider = addBox(*front);
  addSpriteOfOrder(*front, 5);
  PhysicsWorld& physics = h->physics();

  EXPECT_EQ(physics.hitTest({0, 0, 0}), front);
  frontCollider->setEnabled(false);
  EXPECT_EQ(physics.hitTest({0, 0, 0}), back);
  frontCollider->setEnabled(true);
  EXPECT_EQ(physics.hitTest({0, 0, 0}), front);
  front->setActive(false);
  EXPECT_EQ(physics.hitTest({0, 0, 0}), back);
  front->setActive(true);
  front->destroy();  // outside a frame: gone at once
  EXPECT_EQ(physics.hitTest({0, 0, 0}), back);
  EXPECT_EQ(physics.hitTest({2.1f, 0, 0}), nullptr);
}

struct PointCase {
  const char* name;
  Vec3 point;
  // Says only whether something is hit, not which shape. That is enough, as the diamond ends at x
  // = 1.414 and the ball begins at 2.
  bool inside;
};
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class TurnedScaledShapes : public ::testing::TestWithParam<PointCase> {};

// A unit box turned 45 degrees under a parent scaled 2 (a diamond reaching
// 1.414 along the axes), and a circle of radius 0.5 offset to (3, 0) on an
// object scaled (1, 2) (so radius 1 around (3, 0)).
TEST_P(TurnedScaledShapes, HitExactlyInsideTheOutline) {
  const PointCase& c = GetParam();
  Harness h;
  Engine& e = h.engine();
  SceneObject* parent = objectAt(e, "Parent", {0, 0, 0});
  parent->setLocalScale({2, 2, 1});
  SceneObject* diamond = objectAt(e, "Diamond", {0, 0, 0}, parent);
  // The parent doubles the box, so its sides lie 1 from the centre and cross the diagonal at
  // (0.707, 0.707). That puts 0.69 inside and 0.72 outside.
  diamond->setLocalEuler({0, 0, 45});
  addBox(*diamond);
  SceneObject* ball = objectAt(e, "Ball", {0, 0, 0});
  // An uneven scale does not make an ellipse: the larger factor, 2, sets the radius in all
  // directions, while the offset in x is scaled by 1 and stays at 3.
  ball->setLocalScale({1, 2, 1});
  addCircle(*ball, 0.5f, {3, 0});

  SceneObject* hit = h->physics().hitTest(c.point);
  EXPECT_EQ(hit != nullptr, c.inside);
}

// Points lie just inside and just outside each edge. The last one, x = 3.99, would miss if the
// ball were scaled along each axis separately, since it would then end at 3.5 sideways.
INSTANTIATE_TEST_SUITE_P(
    Points, TurnedScaledShapes,
    ::testing::Values(PointCase{"DiamondTip", {1.40f, 0, 0}, true},
                      PointCase{"BeyondDiamondTip", {1.43f, 0, 0}, false},
                      PointCase{"DiamondFlank", {0.69f, 0.69f, 0}, true},
                      PointCase{"PastDiamondFlank", {0.72f, 0.72f, 0}, false},
                      PointCase{"BallEdge", {3, 0.99f, 0}, true},
                      PointCase{"PastBallEdge", {3, 1.01f, 0}, false},
                      PointCase{"BallSideAtItsScaledRadius", {3.99f, 0, 0}, true}),
    [](const ::testing::TestParamInfo<PointCase>& i) { return std::string(i.param.name); });

// The step lets physics place the body at the origin; the move after it is followed by no step.
// The hit test must therefore take the new position itself, and no longer answer at the old one.
TEST(HitTest, FollowsObjectsMovedSinceTheLastStep) {
  Harness h;
  Engine& e = h.engine();
  SceneObject* o = objectAt(e, "Toy", {0, 0, 0});
  addBox(*o);
  fixedSteps(e, 1);
  o->setPosition({5, 5, 0});
  EXPECT_EQ(h->physics().hitTest({0, 0, 0}), nullptr);
  EXPECT_EQ(h->physics().hitTest({5, 5, 0}), o);
}

// Counts presses, so a press delivered twice would show as well as one that got lost.
class PressProbe : public Component {
 public:
  int presses = 0;
  void onPress() override { ++presses; }
};

// The cup's offset puts its box around x = 2.5, from 1.5 to 3.5, so 3.4 hits only if the offset
// was read from the scene. The ball's radius of 0.25 doubles with the scale and ends at x = -2.5,
// between the two points tried.
TEST(HitTest, ScenePressReachesTheColliderUnderThePointer) {
  Harness h;
  h.openText(R"({"objects": [
    {"name": "Cup", "position": [2, 1, 0], "components": [
      {"type": "BoxCollider", "size": [2, 1], "offset": [0.5, 0]}]},
    {"name": "Ball", "position": [-2, 0, 0], "scale": [2, 2, 1], "components": [
      {"type": "CircleCollider", "radius": 0.25}]}
  ]})");
  SceneObject* cup = h.obj("Cup");
  SceneObject* ball = h.obj("Ball");
  ASSERT_TRUE(cup && ball);
  PhysicsWorld& physics = h->physics();
  EXPECT_EQ(physics.hitTest({3.4f, 1, 0}), cup);
  EXPECT_EQ(physics.hitTest({0.6f, 1, 0}), nullptr);
  EXPECT_EQ(physics.hitTest({-2.45f, 0, 0}), ball);
  EXPECT_EQ(physics.hitTest({-2.55f, 0, 0}), nullptr);

  // The probe sits on the same object as the collider, which is where the press has to arrive. The
  // release that follows must not count as another press.
  auto* probe = cup->add<PressProbe>();
  h.press({3, 1, 0});
  h.release({3, 1, 0});
  EXPECT_EQ(probe->presses, 1);
}

}  // namespace
}  // namespace kc::test
