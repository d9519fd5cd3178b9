#pragma once
// Adds screen-space shapes (pixels, origin bottom-left) to a draw list, which
// is in world units: each pixel is placed through the main camera, so the
// shapes land exactly where the pointer would touch them.

#include <string>

#include "platform/ads/house_ad_layout.h"
#include "platform/render/draw_list.h"

namespace kc {

class Camera;

class ScreenPainter {
 public:
  ScreenPainter(DrawList& list, const Camera& camera, Vec2 screen);

  void rect(const ScreenRect& r, Color c);
  // The shown part of a picture that covers its box; rasterised at the size
  // of the whole picture, so the part is as sharp as the rest would be.
  void sprite(const CoverPlacement& c, SpriteRef s);
  // A line of text centred in `box`, letters `heightPx` tall.
  void text(const ScreenRect& box, const std::string& s, float heightPx, Color c);
  void disc(Vec2 centre, float radius, Color c);
  // A bar of `length` x `thickness` turned by `degrees` about its centre.
  void bar(Vec2 centre, float length, float thickness, float degrees, Color c);

 private:
  Vec2 world(Vec2 px) const;
  DrawItem& quad(DrawKind kind, const Vec2 px[4], Color c);

  DrawList& list_;
  Vec2 screen_;
  Vec2 camera_;
  float unitsPerPixel_;
};

}  // namespace kc
