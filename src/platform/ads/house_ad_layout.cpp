/*
 * Works out in pixels where a banner, the close button and a covering picture go. Nothing is
 * stored: equal sizes in give equal rectangles out.
 */
#include "platform/ads/house_ad_layout.h"

#include <algorithm>
#include <cmath>

namespace kc {

float smartBannerHeight(Vec2 screen) {
  // A 1080 px high screen gives 86.4, rounded to 86; a 300 px one gives 24, raised to 32.
  return std::round(std::clamp(screen.y * 0.08f, 32.0f, 120.0f));
}

ScreenRect bannerRect(AdSize size, AdPosition position, Vec2 screen) {
  float w = screen.x, h = smartBannerHeight(screen);
  if (!size.isSmart()) {
    w = std::min(static_cast<float>(size.width), screen.x);
    h = std::min(static_cast<float>(size.height), screen.y);
  }
  float x = (screen.x - w) * 0.5f;
  float y = position == AdPosition::Top ? screen.y - h : 0.0f;
  return {x, y, w, h};
}

CloseButton closeButton(Vec2 screen) {
  float shortSide = std::min(screen.x, screen.y);
  CloseButton b;
  b.radius = std::max(shortSide * 0.065f, 24.0f);
  b.hitRadius = b.radius * 1.3f;
  float margin = b.radius * 0.5f;
  b.centre = {screen.x - margin - b.radius, screen.y - margin - b.radius};
  return b;
}

CoverPlacement coverBox(Vec2 content, const ScreenRect& box) {
  CoverPlacement c;
  c.shown = c.whole = box;
  if (content.x <= 0 || content.y <= 0 || box.width <= 0 || box.height <= 0) return c;
  // The larger ratio leaves no band: a 100x100 picture over a 200x100 box at the origin scales by
  // 2, lies from y = -50 to 150, and shows v 0.25 to 0.75.
  float scale = std::max(box.width / content.x, box.height / content.y);
  float w = content.x * scale, h = content.y * scale;
  c.whole = {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
  // Clamped: a hair past 1 from rounding and the renderer refuses the picture.
  auto part = [](float f) { return std::clamp(f, 0.0f, 1.0f); };
  c.u0 = part((box.x - c.whole.x) / w);
  c.u1 = part((box.x + box.width - c.whole.x) / w);
  // v runs down from the picture's top row while y runs up, so both v values are measured from the
  // top edge.
  float top = c.whole.y + h;
  c.v0 = part((top - (box.y + box.height)) / h);
  c.v1 = part((top - box.y) / h);
  return c;
}

}  // namespace kc
