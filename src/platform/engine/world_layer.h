#pragma once
// The bottom layer: the scene's sprites, masks, particles and text, and presses
// on colliders. It has two faces in the engine's stack: what lies below the
// interface, and what is ordered above every canvas (a burst over a button).
//
// A press picks the frontmost collider under the pointer (see pick_order.h)
// and calls onPress on its object's components, onDrag every frame it is
// held (the press frame too), and onRelease when it ends, wherever the
// pointer is then.

#include "platform/render/draw_list_builder.h"
#include "platform/render/layer.h"

namespace kc {

class Engine;

class WorldLayer : public Layer {
 public:
  explicit WorldLayer(Engine& engine);

  void draw(DrawList& list) override;
  bool pointerDown(Vec2 screen) override;
  void pointerHeld(Vec2 screen) override;
  void pointerUp(Vec2 screen) override;
  void forget(const SceneObject& o) override;

  // Whether the press in progress holds an object of the world (a tool being
  // dragged, say), rather than nothing or a control.
  bool holding() const { return pressed_ != nullptr; }
  // What the world orders above the layers between its two faces.
  Layer& above() { return above_; }

 private:
  class Above : public Layer {
   public:
    explicit Above(DrawListBuilder& builder) : builder_(builder) {}
    void draw(DrawList& list) override { builder_.drawAbove(list); }

   private:
    DrawListBuilder& builder_;
  };

  Engine& engine_;
  // Kept between frames so that a steady scene draws without allocating.
  DrawListBuilder builder_;
  Above above_{builder_};
  SceneObject* pressed_ = nullptr;  // collider object holding the pointer press
};

}  // namespace kc
