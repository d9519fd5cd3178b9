/*
 * Turns shapes given in pixels into four-cornered draw items in world units. Each shape works out
 * its pixel corners and passes them to quad(), which converts them and appends the item; sprite()
 * and text() then fill in their own fields on the item they get back.
 */
#include "platform/ads/screen_painter.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace kc {

ScreenPainter::ScreenPainter(DrawList& list, const Camera& camera, Vec2 screen)
    : list_(list), screen_(screen), unitsPerPixel_(camera.unitsPerPixel(screen)) {
  Vec3 c = camera.object().position();
  camera_ = {c.x, c.y};
}

Vec2 ScreenPainter::world(Vec2 px) const {
  // The screen's middle falls on the camera: at 800x600 and 0.01 units per pixel, pixel (500, 300)
  // lies one unit to its right.
  return {camera_.x + (px.x - screen_.x * 0.5f) * unitsPerPixel_,
          camera_.y + (px.y - screen_.y * 0.5f) * unitsPerPixel_};
}

DrawItem& ScreenPainter::quad(DrawKind kind, const Vec2 px[4], Color c) {
  // Callers finish the returned item before adding another, so no reference is held while the list
  // grows.
  DrawItem& item = list_.items.emplace_back();
  item.kind = kind;
  item.color = c;
  for (int i = 0; i < 4; ++i) item.corners[i] = world(px[i]);
  return item;
}

namespace {
void cornersOf(const ScreenRect& r, Vec2 out[4]) {
  out[0] = {r.x, r.y};
  out[1] = {r.x + r.width, r.y};
  out[2] = {r.x + r.width, r.y + r.height};
  out[3] = {r.x, r.y + r.height};
}
}  // namespace

void ScreenPainter::rect(const ScreenRect& r, Color c) {
  Vec2 px[4];
  cornersOf(r, px);
  quad(DrawKind::Rect, px, c);
}

void ScreenPainter::sprite(const CoverPlacement& c, SpriteRef s) {
  Vec2 px[4];
  cornersOf(c.shown, px);
  DrawItem& item = quad(DrawKind::Sprite, px, {});
  item.sprite = s;
  item.u0 = c.u0;
  item.v0 = c.v0;
  item.u1 = c.u1;
  item.v1 = c.v1;
  item.pixelWidth = static_cast<int>(std::lround(c.whole.width));
  item.pixelHeight = static_cast<int>(std::lround(c.whole.height));
}

void ScreenPainter::text(const ScreenRect& box, const std::string& s, float heightPx, Color c) {
  Vec2 px[4];
  cornersOf(box, px);
  DrawItem& item = quad(DrawKind::Text, px, c);
  item.text = s;
  // Scaled like the corners, since the item is in world units.
  item.textHeight = heightPx * unitsPerPixel_;
}

void ScreenPainter::disc(Vec2 centre, float radius, Color c) {
  // Wedges: quads whose last corner folds back onto the centre.
  constexpr int kWedges = 32;
  constexpr float kTurn = 6.28318530718f;
  // Each wedge spans 11.25 degrees, and its end angle is computed just as the next one's start, so
  // neighbours meet without a gap.
  for (int i = 0; i < kWedges; ++i) {
    float a0 = kTurn * static_cast<float>(i) / kWedges;
    float a1 = kTurn * static_cast<float>(i + 1) / kWedges;
    Vec2 px[4] = {centre,
                  {centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)},
                  {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)},
                  centre};
    quad(DrawKind::Rect, px, c);
  }
}

void ScreenPainter::bar(Vec2 centre, float length, float thickness, float degrees, Color c) {
  float a = degrees * 0.0174532925f;
  Vec2 along{std::cos(a) * length * 0.5f, std::sin(a) * length * 0.5f};
  // The bar's direction turned by 90 degrees. For 100 x 20 at 45 degrees, along is about (35.4,
  // 35.4) and across about (-7.1, 7.1).
  Vec2 across{-std::sin(a) * thickness * 0.5f, std::cos(a) * thickness * 0.5f};
  Vec2 px[4] = {centre - along - across, centre + along - across, centre + along + across,
                centre - along + across};
  quad(DrawKind::Rect, px, c);
}

}  // namespace kc
