#include "platform/ads/house_ad_layout.h"

#include <algorithm>
#include <cmath>

namespace kc {

float smartBannerHeight(Vec2 screen) {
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

ScreenRect fitInside(Vec2 content, const ScreenRect& box) {
  if (content.x <= 0 || content.y <= 0) return box;
  float scale = std::min(box.width / content.x, box.height / content.y);
  float w = content.x * scale, h = content.y * scale;
  return {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
}

}  // namespace kc
