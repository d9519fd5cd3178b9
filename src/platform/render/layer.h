#pragma once
// What the player sees is a stack of layers, bottom to top: the world, the
// interface, the advertisements. The engine holds them in that order; after
// each frame every layer adds its items to the draw list, bottom first, and a
// press goes to the top layer first, down until one takes it.

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kc {

struct DrawList;
class SceneObject;

class Layer {
 public:
  virtual ~Layer() = default;

  // Appends this layer's items to the frame's list.
  virtual void draw(DrawList& list) = 0;

  // A press at `screen` (pixels, origin bottom-left); true when this layer
  // takes it, and with it the drags and the release that follow.
  virtual bool pointerDown(Vec2 /*screen*/) { return false; }
  // Every frame the press this layer took is held, the press frame included.
  virtual void pointerHeld(Vec2 /*screen*/) {}
  // The press this layer took ends, wherever the pointer is.
  virtual void pointerUp(Vec2 /*screen*/) {}
  // The object is about to be freed: the layer lets go of it.
  virtual void forget(const SceneObject& /*o*/) {}
};

// A component whose object's subtree a layer above the world draws (an
// interface canvas): the world leaves the sprites, masks and text there alone,
// and what it orders above every such root that is on (`layerOrder()`) is
// drawn after that layer.
// A layer root lists itself with the world's draw list when it is made; a
// type that has its own onCreated calls this one first.
class LayerRoot : public Component {
 public:
  virtual int layerOrder() const = 0;
  void onCreated() override;
};

}  // namespace kc
