// Contacts are found exactly where two outlines overlap: turned, offset and
// scaled boxes and circles, just overlapping and just apart.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "harness.h"
#include "platform/physics/contact_probe.h"
#include "platform/physics/physics_world.h"

namespace kc::test {
namespace {

// One collider and its placement, written as data. The defaults describe a unit box at the origin,
// so a case names only what differs from that.
struct Outline {
  bool circle = false;
  Vec2 size{1, 1};  // boxes
  float radius = 0.5f;
  // In the object's own space, so the object's turn and scale and its parent's scale all act on
  // it.
  Vec2 offset{};
  Vec3 position{};
  float turn = 0;  // degrees about z
  // A negative factor mirrors the object and its offset; a zero factor leaves a collider that
  // touches nothing.
  Vec3 scale{1, 1, 1};
  // Each case that sets this keeps its position at the origin, so the parent's scale changes the
  // outline and offset but not where the object stands.
  Vec3 parentScale{1, 1, 1};  // of a parent at the origin
};

struct OverlapCase {
  const char* name;
  Outline a, b;
  bool overlap;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

// Every object gets a parent, even when that parent is unscaled, so all cases are built along the
// same path.
SceneObject* build(Engine& e, const std::string& name, const Outline& o) {
  SceneObject* parent = e.createObject(name + "Parent");
  parent->setLocalScale(o.parentScale);
  SceneObject* obj = e.createObject(name, parent);
  obj->setPosition(o.position);
  obj->setLocalEuler({0, 0, o.turn});
  obj->setLocalScale(o.scale);
  if (o.circle)
    addCircle(*obj, o.radius, o.offset);
  else
    addBox(*obj, o.size, o.offset);
  return obj;
}

Outline box(Vec3 at) { return Outline{.position = at}; }
Outline circle(Vec3 at, float r = 0.5f) {
  return Outline{.circle = true, .radius = r, .position = at};
}
// Takes the outline by value, so the caller's outline stays as it was and the turned copy is
// returned.
Outline turned(Outline o, float degrees) {
  o.turn = degrees;
  return o;
}

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

// A single step is run, so an overlap has to be found on the first one. Both probes are checked
// because each side is told separately, and an empty log is what proves that shapes just apart
// never met.
TEST_P(Overlap, ContactOnlyWhereTheOutlinesOverlap) {
  const OverlapCase& c = GetParam();
  Harness h;
  SceneObject* a = build(h.engine(), "A", c.a);
  SceneObject* b = build(h.engine(), "B", c.b);
  auto* probe = a->add<ContactProbe>();
  auto* other = b->add<ContactProbe>();
  fixedSteps(h.engine(), 1);
  EXPECT_EQ(probe->phases(), c.overlap ? "b" : "");
  EXPECT_EQ(other->phases(), c.overlap ? "b" : "");
}

// A box turned 45 degrees reaches this far along x. With the half width 0.5 of the other box, the
// two touch at a distance of 1.2071; the cases go 0.01 to either side of that.
const float kDiag = 0.70710678f;  // half diagonal of a unit box

INSTANTIATE_TEST_SUITE_P(
    Placements, Overlap,
    ::testing::Values(
        OverlapCase{"BoxesSideBySideJustOverlapping", box({0, 0, 0}), box({0.99f, 0, 0}), true},
        OverlapCase{"BoxesSideBySideJustApart", box({0, 0, 0}), box({1.01f, 0, 0}), false},
        OverlapCase{"BoxesAtDifferentDepthsStillMeet", box({0, 0, -5}), box({0.5f, 0.5f, 5}), true},
        OverlapCase{"CirclesJustOverlapping", circle({0, 0, 0}), circle({0.7f, 0.7f, 0}), true},
        OverlapCase{"CirclesJustApart", circle({0, 0, 0}), circle({0.71f, 0.71f, 0}), false},
        // Both pairs below have overlapping bounding boxes; only the rounded
        // corner decides.
        OverlapCase{"CircleInsideABoxCornerReach", box({0, 0, 0}), circle({0.85f, 0.85f, 0}), true},
        OverlapCase{"CircleOffABoxCorner", box({0, 0, 0}), circle({0.86f, 0.86f, 0}), false},
        OverlapCase{"Box45CornerReachesABox", turned(box({0, 0, 0}), 45),
                    box({0.5f + kDiag - 0.01f, 0, 0}), true},
        OverlapCase{"Box45CornerShortOfABox", turned(box({0, 0, 0}), 45),
                    box({0.5f + kDiag + 0.01f, 0, 0}), false},
        OverlapCase{"Box45FlankNearACircle", turned(box({0, 0, 0}), 45), circle({0.7f, 0.7f, 0}),
                    true},
        OverlapCase{"Box45FlankAwayFromACircle", turned(box({0, 0, 0}), 45),
                    circle({0.72f, 0.72f, 0}), false},
        OverlapCase{"ScaledParentWidensABox", Outline{.parentScale = {2, 1, 1}}, box({1.49f, 0, 0}),
                    true},
        OverlapCase{"ScaledParentWidensABoxOnlySoFar", Outline{.parentScale = {2, 1, 1}},
                    box({1.51f, 0, 0}), false},
        OverlapCase{"ScaledParentDoesNotHeightenIt", Outline{.parentScale = {2, 1, 1}},
                    box({0, 1.01f, 0}), false},
        OverlapCase{"CircleGrowsWithItsLargerScale", Outline{.circle = true, .scale = {1, 3, 1}},
                    circle({1.99f, 0, 0}), true},
        OverlapCase{"CircleGrowsOnlyThatMuch", Outline{.circle = true, .scale = {1, 3, 1}},
                    circle({2.01f, 0, 0}), false},
        OverlapCase{"TurnedLongBoxReachesUp", Outline{.turn = 90, .scale = {3, 1, 1}},
                    box({0, 1.99f, 0}), true},
        OverlapCase{"TurnedLongBoxNoLongerReachesSideways", Outline{.turn = 90, .scale = {3, 1, 1}},
                    box({1.01f, 0, 0}), false},
        OverlapCase{"OffsetTurnsWithTheObject", Outline{.offset = {1, 0}, .turn = 90},
                    box({0, 1.99f, 0}), true},
        OverlapCase{"OffsetIsNotLeftUnturned", Outline{.offset = {1, 0}, .turn = 90},
                    box({1.6f, 0, 0}), false},
        OverlapCase{"OffsetScalesWithTheParent",
                    Outline{.offset = {1, 0}, .parentScale = {2, 2, 1}}, circle({3.49f, 0, 0}),
                    true},
        OverlapCase{"MirroredObjectMirrorsTheOffset",
                    Outline{.offset = {1, 0}, .scale = {-1, 1, 1}}, box({-1.99f, 0, 0}), true},
        OverlapCase{"MirroredObjectLeavesTheOtherSide",
                    Outline{.offset = {1, 0}, .scale = {-1, 1, 1}}, box({1.01f, 0, 0}), false},
        OverlapCase{"ZeroScaleTouchesNothing", Outline{.scale = {0, 1, 1}}, box({0, 0, 0}), false}),
    [](const ::testing::TestParamInfo<OverlapCase>& i) { return std::string(i.param.name); });

// Neither object moves, so the change of scale alone must be noticed. The circle's left edge is at
// x = 1.0. The box ends at 0.5, then at 1.1 once scaled by 2.2, which overlaps by 0.1, and back at
// 0.5 the contact ends.
TEST(Overlap, ScaleChangesAreFollowed) {
  Harness h;
  Engine& e = h.engine();
  SceneObject* grow = objectAt(e, "Grow", {0, 0, 0});
  addBox(*grow);
  SceneObject* near = objectAt(e, "Near", {1.5f, 0, 0});
  addCircle(*near, 0.5f);
  auto* probe = near->add<ContactProbe>();
  fixedSteps(e, 1);
  ASSERT_EQ(probe->phases(), "");
  grow->setLocalScale({2.2f, 1, 1});
  fixedSteps(e, 1);
  EXPECT_EQ(probe->phases(), "b");
  grow->setLocalScale({1, 1, 1});
  fixedSteps(e, 1);
  EXPECT_EQ(probe->phases(), "be");
}

}  // namespace
}  // namespace kc::test
