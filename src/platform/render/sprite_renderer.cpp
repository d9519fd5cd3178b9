/*
 * Works out where a sprite lands in the world and reads its fields from scene data. The quad comes
 * from the object's frame, the sprite's size and the pivot, and the bounds are a box drawn around
 * that quad. A mask interaction may be given as a number or a name.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/render/sprite_quad.h"

namespace kc {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("order", &SpriteRenderer::order)
      .field("pivot", &SpriteRenderer::pivot)
      .field("flipX", &SpriteRenderer::flipX)
      .field("maskInteraction", &SpriteRenderer::maskInteraction);
}

void SpriteRenderer::corners(Vec2 out[4]) const {
  Vec2 size = sprite ? sprite->worldSize() : Vec2{};
  // A flipped sprite mirrors about its pivot: the quad mirrors, the image is
  // read right to left (the drawing swaps u0 and u1).
  Vec2 p = flipX ? Vec2{1 - pivot.x, pivot.y} : pivot;
  // With width 4 and pivot.x 0.25 the quad spans -1 to 3; flipped, the pivot becomes 0.75 and it
  // spans -3 to 1.
  rectCorners(WorldFrame::of(object()), size, p, out);
}

SpriteRenderer::Bounds SpriteRenderer::bounds() const {
  Vec3 pos = object().position();
  if (!sprite) return {pos, {}};
  Vec2 c[4];
  corners(c);
  // All four corners count because the object may be rotated: a 1 by 1 sprite turned 45 degrees
  // has half sizes of about 0.71.
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  return {{(minX + maxX) / 2, (minY + maxY) / 2, pos.z}, {(maxX - minX) / 2, (maxY - minY) / 2, 0}};
}

void FieldCodec<MaskInteraction>::read(const Json& j, MaskInteraction& v, LoadContext& c) {
  if (j.is_number_integer()) {
    // Read wide and range-checked before the cast, so a large number is refused and not narrowed
    // into a valid value.
    long long x = j.get<long long>();
    if (x < 0 || x > 2) c.fail("mask interaction must be 0, 1 or 2");
    v = static_cast<MaskInteraction>(x);
    return;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "none")
      v = MaskInteraction::None;
    else if (s == "insideMask")
      v = MaskInteraction::VisibleInsideMask;
    else if (s == "outsideMask")
      v = MaskInteraction::VisibleOutsideMask;
    else
      c.fail("mask interaction must be \"none\", \"insideMask\" or \"outsideMask\"");
    return;
  }
  c.fail("expected a mask interaction: 0/1/2 or \"none\"/\"insideMask\"/\"outsideMask\"");
}

}  // namespace kc
