// Placing, turning and scaling, the pointer's world point, distances and hits.

#include "helpers_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/controls.h"

namespace kc::helpers_test {
namespace {

using HelperPlacement = HelpersTest;

// Checks the helpers that place, turn and scale scene objects, then those that measure between
// objects or follow the pointer. Objects are built under moved, turned or scaled parents, so that
// a mix-up of world and local values gives different numbers. Expected positions follow from the
// parent's transform and the camera's view height. The last tests pass missing objects or cameras
// and expect a logged error with the scene left as it was.
TEST_F(HelperPlacement, PositionsWorldAndLocalFromValuesOrAnotherObject) {
  SceneObject* parent = object("parent", {10, 0, 0});
  parent->setLocalScale({2, 2, 2});
  SceneObject* obj = object("obj", {}, parent);
  SceneObject* otherParent = object("otherParent", {-5, 5, 0});
  SceneObject* target = object("target", {}, otherParent);
  target->setLocalPosition({1, 2, 3});

  EM::SetPosition(obj, Vec3{4, 4, 0});
  EXPECT_EQ(EM::GetPosition(obj), (Vec3{4, 4, 0}));
  // The parent sits at x = 10 with scale 2, so world (4, 4, 0) is local ((4 - 10) / 2, 4 / 2, 0) =
  // (-3, 2, 0).
  expectNear(EM::GetLocalPosition(obj), {-3, 2, 0});
  EM::SetPosition(obj, 1, 2, 3);
  expectNear(obj->position(), {1, 2, 3});
  EM::SetPosition(obj, target);
  // The target's world position is what gets copied: its parent's (-5, 5, 0) plus its local (1, 2,
  // 3).
  expectNear(obj->position(), {-4, 7, 3});
  EM::SetLocalPosition(obj, Vec3{1, 1, 1});
  // Local to world runs the other way: 10 + 2 * 1 = 12 in x, and 2 * 1 = 2 in y and z.
  expectNear(obj->position(), {12, 2, 2});
  EM::SetLocalPosition(obj, 0, 0, 5);
  EXPECT_EQ(obj->localPosition(), (Vec3{0, 0, 5}));
  EM::SetLocalPosition(obj, target);  // the numbers, whatever the parents
  EXPECT_EQ(obj->localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(HelperPlacement, ScalesAreLocalAndAnArrayReadsTheirSum) {
  SceneObject* a = object("a");
  SceneObject* b = object("b");
  EM::SetScale(a, 2);
  EXPECT_EQ(EM::GetScale(a), (Vec3{2, 2, 2}));
  EM::SetScale(b, 1, 3, 0.5f);
  EXPECT_EQ(b->localScale(), (Vec3{1, 3, 0.5f}));
  // Summed per axis: 2 + 1, 2 + 3 and 2 + 0.5. An empty array sums to zero, not to a unit scale.
  EXPECT_EQ(EM::GetScale(std::vector<SceneObject*>{a, b}), (Vec3{3, 5, 2.5f}));
  EXPECT_EQ(EM::GetScale(std::vector<SceneObject*>{}), (Vec3{0, 0, 0}));
  EM::SetScale(a, b);
  EXPECT_EQ(a->localScale(), b->localScale());
}

TEST_F(HelperPlacement, RotationsAreWorldRotations) {
  SceneObject* parent = object("parent");
  parent->setEuler({0, 0, 30});
  SceneObject* obj = object("obj", {}, parent);
  EM::SetRotation(obj, 0, 0, 90);
  EXPECT_NEAR(obj->euler().z, 90.0f, 1e-3f);
  // The parent already turns by 30, so the local part of a world angle of 90 is 60.
  EXPECT_NEAR(obj->localEuler().z, 60.0f, 1e-3f);
  SceneObject* model = object("model");
  model->setEuler({10, 20, 200});
  EM::SetRotation(obj, model);
  // Several Euler triples can describe one rotation, so the angle between the two rotations is
  // compared instead of x, y and z.
  EXPECT_LT(angleBetween(obj->rotation(), model->rotation()), 1e-2f);
}

TEST_F(HelperPlacement, SetPositionAndVisibleMakesTheTargetDraggableNotTheObject) {
  SceneObject* obj = object("obj", {0, 0, 0});
  SceneObject* target = object("target", {3, -2, 1});
  // The flag governs the active state of obj alone: with false, obj is switched off while target
  // stays active and still gains a canvas group that takes input.
  EM::SetPositionAndVisible(obj, target, false);
  EXPECT_EQ(obj->position(), (Vec3{3, -2, 1}));
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(obj->get<CanvasGroup>(), nullptr);
  ASSERT_NE(target->get<CanvasGroup>(), nullptr);
  EXPECT_TRUE(target->get<CanvasGroup>()->interactable);
  EXPECT_TRUE(target->get<CanvasGroup>()->blocksRaycasts);
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(HelperPlacement, ObjectOffsetMovesInXAndYOnly) {
  SceneObject* obj = object("obj", {1, 1, 7});
  EM::ObjectOffset(obj, 2, -3);
  EXPECT_EQ(obj->position(), (Vec3{3, -2, 7}));
}

TEST_F(HelperPlacement, DistanceAndHitLeaveZOutAndHitsAreStrict) {
  SceneObject* a = object("a", {0, 0, 0});
  SceneObject* b = object("b", {3, 4, 100});
  // A 3-4-5 triangle in x and y; counting the 100 in z would give about 100.1.
  EXPECT_EQ(EM::getDistance(a, b), 5.0f);

  struct Case {
    Vec3 b;
    float maxX, maxY;
    bool hit;
  };
  const Case cases[] = {
      {{1, 1, 50}, 2, 2, true},       {{2, 1, 0}, 2, 2, false},  // exactly maxX apart
      {{1, -2, 0}, 2, 2, false},                                 // exactly maxY apart
      {{-1.9f, 1.9f, 0}, 2, 2, true}, {{0, 0, 0}, 0, 1, false},  // nothing is closer than 0
  };
  for (const auto& c : cases) {
    b->setPosition(c.b);
    EXPECT_EQ(EM::CheckHit(a, b, c.maxX, c.maxY), c.hit) << c.b.x << ", " << c.b.y;
  }
}

TEST_F(HelperPlacement, GetMousePositionPutsTheObjectUnderThePointerAHundredInFrontOfTheCamera) {
  SceneObject* cameraObject = object("Main Camera", {2, 1, -10});
  cameraObject->add<Camera>()->viewHeight = 10.8f;
  SceneObject* obj = object("obj");
  // A view height of 10.8 over 1080 pixels makes 100 pixels right and 50 down an offset of (1,
  // -0.5). Added to the camera's (2, 1), that is (3, 0.5), and z is -10 + 100 = 90.
  h->input().pointerDown({960 + 100, 540 - 50});  // 1920x1080: 0.01 units per pixel
  EM::getMousePosition(obj);
  expectNear(obj->position(), {3, 0.5f, 90});
}

TEST_F(HelperPlacement, GetMousePositionWithoutCameraChangesNothing) {
  SceneObject* obj = object("obj", {4, 4, 4});
  LogCapture log(h->log());
  EM::getMousePosition(obj);
  EXPECT_TRUE(log.contains("Main Camera"));
  object("Main Camera");  // there, but without a camera
  EM::getMousePosition(obj);
  // One error from each call: the first finds no object of that name, the second finds it without
  // a camera component.
  EXPECT_EQ(log.errors(), 2);
  EXPECT_TRUE(log.contains("camera"));
  EXPECT_EQ(obj->position(), (Vec3{4, 4, 4}));
}

TEST_F(HelperPlacement, MissingObjectsAreLoggedByArgument) {
  SceneObject* obj = object("obj", {1, 1, 1});
  LogCapture log(h->log());
  EM::SetPosition(obj, static_cast<SceneObject*>(nullptr));
  EXPECT_TRUE(log.contains("targetObj"));
  EM::SetPositionAndVisible(nullptr, obj, true);
  EXPECT_TRUE(log.contains("obj"));
  EXPECT_EQ(log.errors(), 2);
  EXPECT_EQ(obj->position(), (Vec3{1, 1, 1}));
  // The missing obj has to be noticed before target is touched, or target would have gained a
  // canvas group.
  EXPECT_EQ(obj->get<CanvasGroup>(), nullptr);
}

}  // namespace
}  // namespace kc::helpers_test
