#pragma once
// What the scene is seen through: its main camera, and the screen it draws to
// (pixels, origin bottom-left). The engine keeps one and sets the screen; the
// interface, the advertisements and the components that fit the screen read it.

#include "platform/math/vec.h"

namespace kc {

class Camera;
class SceneGraph;

class View {
 public:
  explicit View(const SceneGraph& scene) : scene_(scene) {}

  // The camera on "Main Camera" when it is on, else the first camera that is on.
  Camera* mainCamera() const;
  Vec2 screenSize() const { return screen_; }
  // Sizes of zero or less are ignored (a minimised window).
  void setScreenSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) screen_ = pixels;
  }
  // Through the main camera; without one, screen and world are the same.
  Vec3 screenToWorld(Vec2 screenPoint) const;
  Vec2 worldToScreen(Vec3 world) const;

  const SceneGraph& scene() const { return scene_; }

 private:
  const SceneGraph& scene_;
  Vec2 screen_{1920, 1080};
};

}  // namespace kc
