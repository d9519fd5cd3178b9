/*
 * Ranks colliders for picking by searching each object's tree level by level for a sprite's order,
 * then comparing depth and creation serial.
 */
#include "platform/engine/pick_order.h"

#include <deque>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace kc {

int drawOrderOf(const SceneObject& o) {
  std::deque<const SceneObject*> queue{&o};
  while (!queue.empty()) {
    const SceneObject* next = queue.front();
    queue.pop_front();
    if (auto* sprite = next->get<SpriteRenderer>()) return sprite->order;
    // Children join the back, so a grandchild's sprite is reached only after all the direct
    // children were checked.
    for (const SceneObject* child : next->children()) queue.push_back(child);
  }
  return 0;
}

bool inFront(const Collider& a, const Collider& b) {
  int orderA = drawOrderOf(a.object()), orderB = drawOrderOf(b.object());
  if (orderA != orderB) return orderA > orderB;
  float zA = a.object().position().z, zB = b.object().position().z;
  if (zA != zB) return zA < zB;
  return a.serial() > b.serial();
}

}  // namespace kc
