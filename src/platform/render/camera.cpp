#include "platform/render/camera.h"

namespace kc {

// Screen pixels have their origin at the bottom-left, like the input's pointer.
// The camera is never rotated; the world point lies on the z = 0 plane.
Vec3 Camera::screenToWorld(Vec2 p, Vec2 screen) const {
  float upp = unitsPerPixel(screen);
  Vec3 c = object().position();
  return {c.x + (p.x - screen.x * 0.5f) * upp, c.y + (p.y - screen.y * 0.5f) * upp, 0};
}

Vec2 Camera::worldToScreen(Vec3 w, Vec2 screen) const {
  float upp = unitsPerPixel(screen);
  Vec3 c = object().position();
  return {(w.x - c.x) / upp + screen.x * 0.5f, (w.y - c.y) / upp + screen.y * 0.5f};
}

}  // namespace kc
