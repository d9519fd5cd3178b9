#pragma once
// Cuts sprites that interact with masks: where the mask sprite is opaque.

#include "platform/render/draw_registry.h"
#include "platform/render/sprite_asset.h"
#include "platform/scene/registry.h"

namespace kc {

class SpriteMask : public Drawable {
 public:
  SpriteMask() : Drawable(DrawSource::Mask) {}
  SpriteRef sprite = nullptr;
  static void describe(TypeBuilder<SpriteMask>& t);
  void corners(Vec2 out[4]) const;  // centred on the object
};

}  // namespace kc
