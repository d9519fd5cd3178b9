/*
 * Checks how world position, rotation and scale follow from an object's parents, how setting a
 * world position works back to local values, and what a change of parent keeps. The last test
 * checks the conversion between Euler angles and quaternions without a scene. Comparisons allow a
 * small error because the values go through floating-point arithmetic.
 */
#include <gtest/gtest.h>

#include "harness.h"

namespace kc::test {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Placement, WorldFollowsRotatedAndScaledParents) {
  Harness h;
  SceneObject* parent = h->createObject("parent");
  parent->setLocalPosition({1, 2, 0});
  parent->setLocalEuler({0, 0, 90});
  parent->setLocalScale({2, 3, 1});
  SceneObject* child = h->createObject("child", parent);
  child->setLocalPosition({1, 1, 0});
  // (1,1) scaled to (2,3), turned 90 degrees to (-3,2), moved by (1,2).
  expectNear(child->position(), {-2, 4, 0});
  expectNear(child->worldScale(), {2, 3, 1});
  EXPECT_NEAR(child->euler().z, 90, 1e-3);

  child->setPosition({5, 5, 0});
  expectNear(child->position(), {5, 5, 0});
  // The same steps backwards: (5,5) less (1,2) is (4,3), turned back 90 degrees is (3,-4), divided
  // by (2,3) is (1.5,-4/3).
  expectNear(child->localPosition(), {1.5f, -4.0f / 3.0f, 0});
}

TEST(Placement, ReparentingKeepsWorldPlacementOrLocalValues) {
  Harness h;
  SceneObject* a = h->createObject("a");
  a->setLocalPosition({10, 0, 0});
  a->setLocalScale({2, 2, 2});
  SceneObject* b = h->createObject("b");
  b->setLocalPosition({3, 4, 0});

  b->setParent(a, /*keepWorld=*/true);
  expectNear(b->position(), {3, 4, 0});
  expectNear(b->worldScale(), {1, 1, 1});
  // The parent sits at 10 with scale 2, so x is (3 - 10) / 2 = -3.5 and y is 4 / 2 = 2.
  expectNear(b->localPosition(), {-3.5f, 2, 0});
  EXPECT_EQ(a->child(0), b);

  SceneObject* c = h->createObject("c");
  c->setLocalPosition({1, 0, 0});
  c->setParent(a, /*keepWorld=*/false);
  // The local 1 is kept and now counts double: 10 + 2 * 1 = 12.
  expectNear(c->position(), {12, 0, 0});
  EXPECT_EQ(a->childCount(), 2);
  EXPECT_EQ(c->siblingIndex(), 1);
  c->setParent(nullptr);
  EXPECT_EQ(a->childCount(), 1);
}

TEST(Placement, EulerAnglesRoundTrip) {
  struct Case {
    Vec3 in;
    Vec3 out;
  };
  // Negative angles come back as their positive equal, so -16 is expected as 344.
  const Case cases[] = {
      {{0, 0, 30}, {0, 0, 30}},     {{0, 0, -16}, {0, 0, 344}}, {{0, 0, 270}, {0, 0, 270}},
      {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (auto& c : cases) {
    Vec3 e = Quat::fromEuler(c.in).toEuler();
    expectNear(e, c.out, 1e-2f);
  }
}

}  // namespace
}  // namespace kc::test
