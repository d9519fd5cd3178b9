// Placing, turning and scaling objects, and measuring between them.

#include <cmath>

#include "helpers/argument_checks.h"
#include "helpers/extension_methods.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace kc::ExtensionMethods {
namespace {

using detail::given;

// Both objects, logged as obj and targetObj when missing.
bool pair(const SceneObject* obj, const SceneObject* targetObj, const char* op) {
  const Log& log = detail::logOf({obj, targetObj});
  // Stops at the first missing object, so when both are null only obj is reported. Callers may
  // dereference both once this returns true.
  return given(log, obj, op, "obj") && given(log, targetObj, op, "targetObj");
}

}  // namespace

void SetPosition(SceneObject* obj, Vec3 Pos) {
  const Log& log = detail::logOf({obj});
  if (given(log, obj, "SetPosition", "obj")) obj->setPosition(Pos);
}

void SetPosition(SceneObject* obj, float posX, float posY, float posZ) {
  SetPosition(obj, Vec3{posX, posY, posZ});
}

void SetPosition(SceneObject* obj, SceneObject* targetObj) {
  if (pair(obj, targetObj, "SetPosition")) obj->setPosition(targetObj->position());
}

void SetLocalPosition(SceneObject* obj, Vec3 Pos) {
  const Log& log = detail::logOf({obj});
  if (given(log, obj, "SetLocalPosition", "obj")) obj->setLocalPosition(Pos);
}

void SetLocalPosition(SceneObject* obj, float posX, float posY, float posZ) {
  SetLocalPosition(obj, Vec3{posX, posY, posZ});
}

void SetLocalPosition(SceneObject* obj, SceneObject* targetObj) {
  // Local to local: under different parents, equal local positions can still be different points
  // in the world.
  if (pair(obj, targetObj, "SetLocalPosition")) obj->setLocalPosition(targetObj->localPosition());
}

Vec3 GetPosition(SceneObject* obj) {
  const Log& log = detail::logOf({obj});
  // A default Vec3 stands for a missing obj, so callers cannot tell that from an object really
  // standing there.
  return given(log, obj, "GetPosition", "obj") ? obj->position() : Vec3{};
}

Vec3 GetLocalPosition(SceneObject* obj) {
  const Log& log = detail::logOf({obj});
  return given(log, obj, "GetLocalPosition", "obj") ? obj->localPosition() : Vec3{};
}

void SetScale(SceneObject* obj, float scaleValue) {
  // Null is checked in the three-value overload.
  SetScale(obj, scaleValue, scaleValue, scaleValue);
}

void SetScale(SceneObject* obj, float scaleValueX, float scaleValueY, float scaleValueZ) {
  const Log& log = detail::logOf({obj});
  if (given(log, obj, "SetScale", "obj"))
    obj->setLocalScale({scaleValueX, scaleValueY, scaleValueZ});
}

void SetScale(SceneObject* obj, SceneObject* targetObj) {
  if (pair(obj, targetObj, "SetScale")) obj->setLocalScale(targetObj->localScale());
}

Vec3 GetScale(SceneObject* obj) {
  const Log& log = detail::logOf({obj});
  return given(log, obj, "GetScale", "obj") ? obj->localScale() : Vec3{};
}

Vec3 GetScale(const std::vector<SceneObject*>& obj) {
  const Log& log = detail::logOf(obj);
  Vec3 sum{};
  for (SceneObject* o : obj) {
    // A null element ends the loop, and the sum of the elements before it is returned.
    if (!given(log, o, "GetScale", "obj element")) break;
    // Scales add up component by component without averaging: (1, 1, 1) and (2, 2, 2) give (3, 3,
    // 3).
    sum += o->localScale();
  }
  return sum;
}

void SetRotation(SceneObject* obj, float rotValueX, float rotValueY, float rotValueZ) {
  const Log& log = detail::logOf({obj});
  if (given(log, obj, "SetRotation", "obj")) obj->setEuler({rotValueX, rotValueY, rotValueZ});
}

void SetRotation(SceneObject* obj, SceneObject* targetObj) {
  // Passes the world rotation over as it is, without going through Euler angles as the overload
  // above does.
  if (pair(obj, targetObj, "SetRotation")) obj->setRotation(targetObj->rotation());
}

void SetPositionAndVisible(SceneObject* obj, SceneObject* targetObj, bool visible) {
  if (!pair(obj, targetObj, "SetPositionAndVisible")) return;
  obj->setPosition(targetObj->position());
  obj->setActive(visible);
  // Acts on targetObj, not obj, and turns its input on whatever visible says. EnableDrag adds a
  // canvas group if targetObj has none.
  EnableDrag(targetObj, true);
}

void ObjectOffset(SceneObject* obj, float x, float y) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "ObjectOffset", "obj")) return;
  Vec3 p = obj->position();
  // Shifts in world space and keeps the depth: (2, 3, 7) with offsets 1 and -1 becomes (3, 2, 7).
  obj->setPosition({p.x + x, p.y + y, p.z});
}

void getMousePosition(SceneObject* obj) {
  const Log& log = detail::logOf({obj});
  constexpr const char* op = "getMousePosition";
  // How far in front of the camera the point under the pointer is taken.
  constexpr float kDepth = 100.0f;
  if (!given(log, obj, op, "obj")) return;
  Engine& engine = obj->engine();
  SceneObject* cameraObject = engine.find("Main Camera");
  if (!cameraObject) {
    detail::failed(log, op, "no active scene object named \"Main Camera\"");
    return;
  }
  Camera* camera = detail::part<Camera>(*cameraObject, op, "camera");
  if (!camera) return;
  // The camera is orthographic and looks along +z: depth changes only z.
  Vec3 world = camera->screenToWorld(engine.input().pointerScreen(), engine.screenSize());
  // Replaces the depth from screenToWorld: a camera at z = -10 puts obj at z = 90.
  world.z = cameraObject->position().z + kDepth;
  obj->setPosition(world);
}

float getDistance(SceneObject* obj, SceneObject* targetObj) {
  if (!pair(obj, targetObj, "getDistance")) return 0.0f;
  Vec3 a = obj->position(), b = targetObj->position();
  // Depth is left out: objects 3 apart in x and 4 in y are 5 apart at any z. 0 is returned for a
  // missing object as well as for coinciding ones.
  float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

bool CheckHit(SceneObject* obj, SceneObject* targetObj, float maxX, float maxY) {
  if (!pair(obj, targetObj, "CheckHit")) return false;
  Vec3 a = obj->position(), b = targetObj->position();
  // Compares positions, not sizes, and the limits are exclusive: with maxX 50 a gap of 49 passes
  // and 50 does not. A limit of 0 or less never gives a hit.
  return std::fabs(b.x - a.x) < maxX && std::fabs(b.y - a.y) < maxY;
}

}  // namespace kc::ExtensionMethods
