#pragma once
// Where the house ads sit on the screen, in pixels with the origin at the
// bottom-left (like the pointer). Shared by drawing and pointer handling, so
// what the player sees is exactly what takes the press.

#include "platform/ads/ad_sdk.h"
#include "platform/math/vec.h"

namespace kc {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
  bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// A smart banner is 8% of the screen's height (about 50 px on a phone held
// sideways), never thinner than 32 px nor thicker than 120 px.
float smartBannerHeight(Vec2 screen);

// The banner's strip: the full width for a smart banner, else the asked size
// (shrunk to the screen) centred; at the top or bottom edge.
ScreenRect bannerRect(AdSize size, AdPosition position, Vec2 screen);

// The interstitial's close button: a round "X" near the top-right corner,
// big enough for a small child's fingertip. The press area is a little wider
// than the drawing, so a near miss still closes.
struct CloseButton {
  Vec2 centre;
  float radius = 0;
  float hitRadius = 0;
  bool hit(Vec2 p) const {
    float dx = p.x - centre.x, dy = p.y - centre.y;
    return dx * dx + dy * dy <= hitRadius * hitRadius;
  }
};
CloseButton closeButton(Vec2 screen);

// A picture of `content`'s shape laid over `box` so that it fills all of it,
// without bands at the sides or at the top and bottom: scaled until it covers
// the box, centred, and cut to it. The creatives keep what matters in their
// middle, so any screen from 4:3 to 20:9 shows it.
struct CoverPlacement {
  ScreenRect shown;  // what is drawn: the box itself
  ScreenRect whole;  // where the entire picture lies, mostly outside the box
  // The part of the picture that shows (0..1; v0 is its top row).
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
CoverPlacement coverBox(Vec2 content, const ScreenRect& box);

}  // namespace kc
