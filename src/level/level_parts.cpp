/*
 * Switches components on scene objects and requests their slides, tolerating null objects
 * throughout. Enabling and disabling share one template that looks the component up and reports a
 * missing one as false. Slides are only requested from the tween system, so a caller that needs
 * the object in place must wait out the duration itself.
 */
#include "level/level_parts.h"

#include "ambient/scale_helper2.h"
#include "level/level3_drag_tool.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/required_ref.h"
#include "platform/tween/tween_system.h"

namespace kc::level_parts {

namespace {
template <class T>
bool enable(SceneObject* o, bool on, const char* type) {
  auto* c = o ? o->get<T>() : nullptr;
  if (!requiredOn(c, o, type)) return false;
  c->setEnabled(on);
  return true;
}
constexpr float kHandTilt = -16.0f;
}  // namespace

bool setBoxCollider(SceneObject* o, bool on) { return enable<BoxCollider>(o, on, "BoxCollider"); }
bool setCircleCollider(SceneObject* o, bool on) {
  return enable<CircleCollider>(o, on, "CircleCollider");
}
bool setPulse(SceneObject* o, bool on) { return enable<ScaleHelper2>(o, on, "ScaleHelper2"); }
bool setSpriteShown(SceneObject* o, bool on) {
  return enable<SpriteRenderer>(o, on, "SpriteRenderer");
}
bool setSpriteMask(SceneObject* o, bool on) { return enable<SpriteMask>(o, on, "SpriteMask"); }

bool setStop(SceneObject* o, bool stop) {
  auto* d = o ? o->get<level3DragTool>() : nullptr;
  if (!requiredOn(d, o, "level3DragTool")) return false;
  d->isStop = stop;
  return true;
}

bool setActive(SceneObject* o, bool on) {
  if (!o) return false;
  o->setActive(on);
  return true;
}

SceneObject* at(const std::vector<SceneObject*>& list, std::size_t i) {
  // A negative int cast to std::size_t wraps to a huge value and so gives null too.
  return i < list.size() ? list[i] : nullptr;
}

// The results are ignored, so a tool lacking one component still gets the others switched.
void arm(SceneObject* tool) {
  setBoxCollider(tool, true);
  setPulse(tool, true);
  setStop(tool, false);
}

void slideLocal(SceneObject* o, Vec3 to, float seconds) {
  if (!o) return;
  o->engine().tweens().request(
      TweenRequest::moveTo(*o, to, seconds).ease(EaseType::easeInCubic).local());
}

void slideToRest(SceneObject* tool, Vec3 place, float seconds) {
  if (!tool) return;
  slideLocal(tool, place, seconds);
  if (auto* d = tool->get<level3DragTool>()) {
    SceneObject* parent = tool->parent();
    // The slide's target is in the parent's space but restAt gets a world point, hence the
    // conversion. It is set as the slide starts, not when it ends.
    d->restAt(parent ? parent->toWorldPoint(place) : place);
  }
}

void showHand(SceneObject* hand, Vec3 at) {
  if (!hand) return;
  hand->setActive(true);
  hand->setPosition(at);
  hand->setEuler({0, 0, kHandTilt});
}

void hideHand(SceneObject* hand) { setActive(hand, false); }

}  // namespace kc::level_parts
