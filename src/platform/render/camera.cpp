#include "platform/render/camera.h"

#include "platform/scene/scene_object.h"

namespace kc {

Vec3 Camera::screenToWorld(Vec2 p, Vec2 screen) const {
  float upp = unitsPerPixel(screen);
  Vec3 c = object().position();
  return {c.x + (p.x - screen.x * 0.5f) * upp, c.y + (p.y - screen.y * 0.5f) * upp, 0.0f};
}

Vec2 Camera::worldToScreen(Vec3 w, Vec2 screen) const {
  float upp = unitsPerPixel(screen);
  Vec3 c = object().position();
  return {(w.x - c.x) / upp + screen.x * 0.5f, (w.y - c.y) / upp + screen.y * 0.5f};
}

}  // namespace kc
