// The interface's part of each frame's draw list: every canvas in order,
// each control in hierarchy order, after the world sprites.

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/view.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"

namespace kc {
namespace {

// The object's placement as an affine map from its own space to the world.
struct Frame {
  Vec2 origin, axisX, axisY;
  explicit Frame(const SceneObject& o) {
    // An affine map is fixed by the images of the origin and of one unit step along each axis, so
    // three transformed points capture position, rotation, scale and mirroring at once. Depth is
    // dropped.
    Vec3 p = o.toWorldPoint({0, 0, 0});
    Vec3 x = o.toWorldPoint({1, 0, 0}) - p;
    Vec3 y = o.toWorldPoint({0, 1, 0}) - p;
    origin = {p.x, p.y};
    axisX = {x.x, x.y};
    axisY = {y.x, y.y};
  }
  Vec2 map(float lx, float ly) const {
    return {origin.x + axisX.x * lx + axisY.x * ly, origin.y + axisX.y * lx + axisY.y * ly};
  }
  // The length of the transformed unit step, so rotation does not change it and a mirrored object
  // still gives a positive scale.
  float scaleX() const { return std::hypot(axisX.x, axisX.y); }
  float scaleY() const { return std::hypot(axisY.x, axisY.y); }
};

struct Painter {
  DrawList& list;
  float pixelsPerUnit;

  // Appends one quad, with corners running from low x, low y along the bottom and back over the
  // top. A null sprite makes it a plain coloured rectangle. `u1` is the right edge of the part of
  // the sprite shown. Callers adjust the returned item before they append another.
  DrawItem& quad(const Frame& f, const UiRect& r, SpriteRef sprite, Color c, float u1 = 1) {
    DrawItem& it = list.items.emplace_back();
    it.kind = sprite ? DrawKind::Sprite : DrawKind::Rect;
    it.sprite = sprite;
    Vec2 lo = r.min, hi = r.max();
    it.corners[0] = f.map(lo.x, lo.y);
    it.corners[1] = f.map(hi.x, lo.y);
    it.corners[2] = f.map(hi.x, hi.y);
    it.corners[3] = f.map(lo.x, hi.y);
    it.u1 = u1;
    it.color = c;
    // The whole sprite's on-screen size, so a partly filled bar is not rasterised blurry.
    float fullWidth = u1 > 0 ? r.size.x / u1 : r.size.x;
    // A bar of 200 units filled to 0.25 arrives as a 50-wide `r` with `u1` 0.25, and 50 / 0.25
    // restores the 200 used here.
    it.pixelWidth = static_cast<int>(std::lround(fullWidth * f.scaleX() * pixelsPerUnit));
    it.pixelHeight = static_cast<int>(std::lround(r.size.y * f.scaleY() * pixelsPerUnit));
    return it;
  }

  void image(const Frame& f, const Image& img, UiRect r, float groupAlpha) {
    float alpha = img.color.a * img.drawnAlpha() * groupAlpha;
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (alpha <= 0 || fill <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
    // Fits the largest rectangle of the sprite's proportions inside `r` and centres it. A 200x100
    // sprite (aspect 2) in a 300x100 rectangle has 3 > 2, so height limits it: 200x100, moved
    // right by 50.
    if (img.preserveAspect && img.sprite && img.sprite->width > 0 && img.sprite->height > 0) {
      float aspect = static_cast<float>(img.sprite->width) / static_cast<float>(img.sprite->height);
      Vec2 fit = r.size.x / r.size.y > aspect ? Vec2{r.size.y * aspect, r.size.y}
                                              : Vec2{r.size.x, r.size.x / aspect};
      r = {{r.min.x + (r.size.x - fit.x) * 0.5f, r.min.y + (r.size.y - fit.y) * 0.5f}, fit};
    }
    // Comes after the aspect fit, which needs the unfilled size. The left edge stays put and
    // `fill` is also passed as `u1`, so the sprite is cut off at the right, not squeezed.
    r.size.x *= fill;
    quad(f, r, img.sprite, {img.color.r, img.color.g, img.color.b, alpha}, fill);
  }

  void slider(const Frame& f, const Slider& s, UiRect r, float groupAlpha) {
    if (groupAlpha <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
    // The plain colours apply only where no sprite is set; a sprite is drawn untinted, with just
    // the group alpha.
    auto tint = [&](SpriteRef sprite, Color plain) {
      Color c = sprite ? Color{1, 1, 1, 1} : plain;
      c.a *= groupAlpha;
      return c;
    };
    quad(f, r, s.background, tint(s.background, s.backgroundColor));
    // At zero the background is already in the list and only the fill is left out.
    float n = s.normalised();
    if (n <= 0) return;
    r.size.x *= n;
    quad(f, r, s.fill, tint(s.fill, s.fillColor), n);
  }

  void sprite(const Frame& f, const SpriteRenderer& sr, float groupAlpha) {
    if (!sr.sprite) return;
    float alpha = sr.color.a * groupAlpha;
    if (alpha <= 0) return;
    Vec2 size = sr.sprite->worldSize();
    // Sized by the sprite's world size and not by the node's layout rectangle. The pivot lands on
    // the object's origin: a 2x1 sprite with pivot (0.5, 0.5) starts at (-1, -0.5).
    UiRect r{{-sr.pivot.x * size.x, -sr.pivot.y * size.y}, size};
    DrawItem& it = quad(f, r, sr.sprite, {sr.color.r, sr.color.g, sr.color.b, alpha});
    // Mirrors the texture coordinates and leaves the corners alone, so a flipped sprite covers the
    // same area whatever its pivot.
    if (sr.flipX) std::swap(it.u0, it.u1);
  }

  void text(const Frame& f, const TextLabel& t, float groupAlpha) {
    float alpha = t.color.a * groupAlpha;
    if (alpha <= 0 || t.text.empty()) return;
    DrawItem& it = list.items.emplace_back();
    it.kind = DrawKind::Text;
    if (!list.spareText.empty()) {  // last frame's buffer: the same text costs no allocation
      it.text = std::move(list.spareText.back());
      list.spareText.pop_back();
    }
    // Assigning copies into the recycled string, which keeps its capacity; the label keeps its own
    // text.
    it.text.assign(t.text);
    it.textHeight = t.size * f.scaleY();
    // A zero-width box on the object's origin, as tall as the letters.
    float half = t.size * 0.5f;
    it.corners[0] = it.corners[1] = f.map(0, -half);
    it.corners[2] = it.corners[3] = f.map(0, half);
    it.color = {t.color.r, t.color.g, t.color.b, alpha};
    it.outline = {t.outline.r, t.outline.g, t.outline.b, t.outline.a * groupAlpha};
    it.outlineWidth = t.outlineWidth;
    it.pixelHeight = static_cast<int>(std::lround(it.textHeight * pixelsPerUnit));
  }
};

}  // namespace

// Refills the shared walk first, so rectangles and group states are this frame's, then appends in
// node order. Within one object the order of its components decides what lies on top.
void Ui::draw(DrawList& list) {
  UiWalk& walk = walk_;
  collectUiNodes(*this, walk);
  Vec2 screen = view_.screenSize();
  // Screen pixels per world unit: 1080 pixels over a view height of 10 give 108. The fallback
  // avoids a division by zero when the list has no view height.
  Painter paint{list, list.viewHeight > 0 ? screen.y / list.viewHeight : 100.0f};
  for (const UiNode& n : walk.nodes) {
    const SceneObject& o = *n.object;
    // Built on first use and then shared by the object's components, so an object that draws
    // nothing costs no world transforms.
    std::optional<Frame> frame;
    auto f = [&]() -> const Frame& {
      if (!frame) frame.emplace(o);
      return *frame;
    };
    for (auto& comp : o.components()) {
      Component* c = comp.get();
      if (!c->isOn()) continue;
      if (auto* img = dynamic_cast<Image*>(c))
        paint.image(f(), *img, n.rect, n.group.alpha);
      else if (auto* s = dynamic_cast<Slider*>(c))
        paint.slider(f(), *s, n.rect, n.group.alpha);
      else if (auto* sr = dynamic_cast<SpriteRenderer*>(c))
        paint.sprite(f(), *sr, n.group.alpha);
      else if (auto* t = dynamic_cast<TextLabel*>(c))
        paint.text(f(), *t, n.group.alpha);
    }
  }
}

}  // namespace kc
