#pragma once
// Orthographic camera: shows `viewHeight` world units vertically, centred on
// its object's position; the visible width follows the screen's shape.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class Camera : public Component {
 public:
  float viewHeight = 10.8f;
  Color background{0.95f, 0.93f, 1.0f, 1.0f};

  static void describe(TypeBuilder<Camera>& t) {
    t.field("viewHeight", &Camera::viewHeight).field("background", &Camera::background);
  }
  // World units per screen pixel for a screen of `screen` pixels.
  float unitsPerPixel(Vec2 screen) const { return viewHeight / (screen.y > 0 ? screen.y : 1.0f); }
  float viewWidth(Vec2 screen) const { return screen.x * unitsPerPixel(screen); }
  Vec3 screenToWorld(Vec2 p, Vec2 screen) const;
  Vec2 worldToScreen(Vec3 w, Vec2 screen) const;
};

}  // namespace kc
