#pragma once
// Keeps a full-screen backdrop covering the camera's view on a screen of
// another shape than its art (21:9 against art drawn for 20:9): the object
// grows evenly until no bare band shows, and never shrinks below its own
// scale, so the art keeps its shape and screens it already covers are left
// exactly as they were.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class CoverView : public Component {
 public:
  static void describe(TypeBuilder<CoverView>&) {}
  void onStarted() override { fit(); }
  // The screen can change shape while the scene plays (a window resized).
  void onFrame() override { fit(); }

 private:
  void fit();
  Vec3 ownScale_{1, 1, 1};
  bool started_ = false;
  bool fitted_ = false;
  Vec2 fittedFor_{};
};

}  // namespace kc
