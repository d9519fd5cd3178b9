#pragma once
// Cuts sprites that interact with masks: where the mask sprite is opaque.

#include "platform/render/sprite_asset.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class SpriteMask : public Component {
 public:
  SpriteRef sprite = nullptr;
  static void describe(TypeBuilder<SpriteMask>& t);
  void corners(Vec2 out[4]) const;  // centred on the object
};

}  // namespace kc
