#pragma once
// Draws a sprite centred on its object (pivot adjustable), tinted by `color`.

#include "platform/render/draw_registry.h"
#include "platform/render/sprite_asset.h"

namespace kc {

enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class SpriteRenderer : public Drawable {
 public:
  SpriteRenderer() : Drawable(DrawSource::Sprite) {}
  SpriteRef sprite = nullptr;
  Color color{};
  int order = 0;  // drawing order: higher is drawn later (in front)
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false;
  MaskInteraction maskInteraction = MaskInteraction::None;

  static void describe(TypeBuilder<SpriteRenderer>& t);
  // World-space axis-aligned bounds of the drawn sprite (centre and half size).
  struct Bounds {
    Vec3 center;
    Vec3 extents;
  };
  Bounds bounds() const;
  // The drawn quad (bottom-left, bottom-right, top-right, top-left) in world units.
  void corners(Vec2 out[4]) const;
};

template <>
struct FieldCodec<MaskInteraction> {
  static void read(const Json& j, MaskInteraction& v, LoadContext& c);
};

}  // namespace kc
