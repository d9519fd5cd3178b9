/*
 * Looks up the camera afresh at each call, so conversions follow a camera switched on or off.
 */
#include "platform/render/view.h"

#include "platform/render/camera.h"
#include "platform/scene/scene_graph.h"

namespace kc {

Camera* View::mainCamera() const {
  if (SceneObject* o = scene_.find("Main Camera"))
    if (auto* c = o->get<Camera>(); c && c->isOn()) return c;
  Component* c = scene_.findComponent([](Component& k) {
    auto* cam = dynamic_cast<Camera*>(&k);
    return cam && cam->isOn();
  });
  // The predicate accepts only Cameras, so the static cast needs no second check; null stays null.
  return static_cast<Camera*>(c);
}

Vec3 View::screenToWorld(Vec2 p) const {
  if (Camera* c = mainCamera()) return c->screenToWorld(p, screen_);
  return {p.x, p.y, 0};
}

Vec2 View::worldToScreen(Vec3 w) const {
  if (Camera* c = mainCamera()) return c->worldToScreen(w, screen_);
  return {w.x, w.y};
}

}  // namespace kc
