#include "level/level_parts.h"

#include "ambient/scale_helper2.h"
#include "level/level3_drag_tool.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"

namespace kc::level_parts {

namespace {
template <class T>
void enable(SceneObject* o, bool on) {
  if (!o) return;
  if (auto* c = o->get<T>()) c->setEnabled(on);
}
constexpr float kHandTilt = -16.0f;
}  // namespace

void setBoxCollider(SceneObject* o, bool on) { enable<BoxCollider>(o, on); }
void setCircleCollider(SceneObject* o, bool on) { enable<CircleCollider>(o, on); }
void setPulse(SceneObject* o, bool on) { enable<ScaleHelper2>(o, on); }
void setSpriteShown(SceneObject* o, bool on) { enable<SpriteRenderer>(o, on); }
void setSpriteMask(SceneObject* o, bool on) { enable<SpriteMask>(o, on); }

void setStop(SceneObject* o, bool stop) {
  if (!o) return;
  if (auto* d = o->get<level3DragTool>()) d->isStop = stop;
}

void setActive(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

SceneObject* at(const std::vector<SceneObject*>& list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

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
