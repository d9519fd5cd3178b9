#pragma once
// Where a drawn item lands on the screen, for tests of the advertisements' layout.

#include <algorithm>

#include "platform/ads/house_ad_layout.h"
#include "platform/engine/engine.h"
#include "platform/render/draw_list.h"

namespace kc::test {

// Screen-pixel bounds of an item's corners.
inline ScreenRect onScreen(Engine& e, const DrawItem& item) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vec2& c : item.corners) {
    Vec2 p = e.worldToScreen({c.x, c.y, 0});
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace kc::test
