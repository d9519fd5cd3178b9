/*
 * Places the mask's rectangle in the world, centred on its object; without a sprite all four
 * corners fall on one point.
 */
#include "platform/render/sprite_mask.h"

#include "platform/render/sprite_quad.h"

namespace kc {

void SpriteMask::describe(TypeBuilder<SpriteMask>& t) { t.field("sprite", &SpriteMask::sprite); }

void SpriteMask::corners(Vec2 out[4]) const {
  rectCorners(WorldFrame::of(object()), sprite ? sprite->worldSize() : Vec2{}, {0.5f, 0.5f}, out);
}

}  // namespace kc
