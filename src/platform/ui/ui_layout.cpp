/*
 * Works out rectangles from the top down: a root canvas spans the screen in reference pixels, and
 * each child's rectangle follows from its parent's through rectIn. refreshLayout scales the root
 * canvases to the camera and then lets layoutTree position what is under them. The walk in
 * ui_walk.cpp uses the same rectIn, so drawing agrees with the layout. Nothing is cached here; a
 * change to an anchor, sprite or screen size shows at the next pass.
 */
#include "platform/ui/ui_layout.h"

#include "platform/render/camera.h"
#include "platform/render/view.h"
#include "platform/scene/scene_graph.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"

namespace kc {
namespace {

// A disabled canvas counts as absent, so an enabled one nested below it can become a root.
Canvas* enabledCanvas(const SceneObject& o) {
  auto* c = o.get<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

// A plain object spans its parent's rectangle. Its own position and scale do
// not enter, so moving or scaling a group moves or scales what is inside it
// instead of making the layout push the children back.
UiRect passThrough(const UiRect& parent) { return parent; }

UiRect centred(Vec2 size) { return {{-size.x * 0.5f, -size.y * 0.5f}, size}; }

// Parents go before children, because a child's anchors are measured against `own`. An inactive or
// destroyed object ends the descent for its whole subtree.
void layoutTree(SceneObject& o, const UiRect& parent, Vec2 screen) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (auto* rp = o.get<RectPlacement>(); rp && rp->enabled()) rp->layout(parent.min, parent.size);
  UiRect own = rectIn(o, parent, screen);
  for (SceneObject* ch : o.children()) layoutTree(*ch, own, screen);
}

// Depth first, an object before its children. It asks for activeSelf and enabled rather than isOn,
// so it can find a camera whose component has not been switched on yet.
Camera* firstCameraAbout(const SceneObject& o) {
  if (!o.activeSelf() || o.destroyed()) return nullptr;
  if (auto* c = o.get<Camera>(); c && c->enabled()) return c;
  for (SceneObject* ch : o.children())
    if (Camera* c = firstCameraAbout(*ch)) return c;
  return nullptr;
}

}  // namespace

Canvas* rootCanvasOn(const SceneObject& o) {
  Canvas* c = enabledCanvas(o);
  if (!c) return nullptr;
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (enabledCanvas(*p)) return nullptr;
  return c;
}

bool onCanvas(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (enabledCanvas(*p)) return true;
  return false;
}

float canvasHeight(const Canvas& c, Vec2 screen) {
  float h = c.referenceSize.y > 0 ? c.referenceSize.y : 1.0f;
  float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 1.0f;
  // With reference height 1920, minWidth 1080 and a 1000x2000 screen, the width would be 1920 x
  // 0.5 = 960, too little, so the height grows to 1080 / 0.5 = 2160.
  return c.minWidth > h * aspect ? c.minWidth / aspect : h;
}

UiRect canvasRect(const Canvas& c, Vec2 screen) {
  float h = canvasHeight(c, screen);
  float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 1.0f;
  return centred({h * aspect, h});
}

UiRect rectIn(const SceneObject& o, const UiRect& parent, Vec2 screen) {
  if (Canvas* c = rootCanvasOn(o)) return canvasRect(*c, screen);
  if (auto* rp = o.get<RectPlacement>(); rp && rp->enabled()) {
    // Equal anchors leave just sizeDelta. Anchors 0 and 1 stretch with the parent: a width of 1000
    // with sizeDelta -40 gives 960.
    Vec2 size{(rp->anchorMax.x - rp->anchorMin.x) * parent.size.x + rp->sizeDelta.x,
              (rp->anchorMax.y - rp->anchorMin.y) * parent.size.y + rp->sizeDelta.y};
    // The object's origin is its pivot, so pivot (0, 0) puts the lower left corner at the origin.
    return {{-rp->pivot.x * size.x, -rp->pivot.y * size.y}, size};
  }
  if (auto* img = o.get<Image>()) {
    // An image without a sprite gets an empty rectangle, not its parent's span, and its children
    // are measured against that.
    if (!img->sprite) return {};
    return centred(
        {static_cast<float>(img->sprite->width), static_cast<float>(img->sprite->height)});
  }
  if (auto* sl = o.get<Slider>()) {
    if (!sl->background) return {};
    return centred(
        {static_cast<float>(sl->background->width), static_cast<float>(sl->background->height)});
  }
  return passThrough(parent);
}

// Climbs until a root canvas supplies the screen rectangle. With no canvas above, the topmost
// object starts from an empty parent.
UiRect localRect(const SceneObject& o, Vec2 screen) {
  if (Canvas* c = rootCanvasOn(o)) return canvasRect(*c, screen);
  UiRect parent = o.parent() ? localRect(*o.parent(), screen) : UiRect{};
  return rectIn(o, parent, screen);
}

Camera* uiCamera(const View& view) {
  if (Camera* c = view.mainCamera()) return c;
  for (SceneObject* r : view.scene().roots())
    if (Camera* c = firstCameraAbout(*r)) return c;
  return nullptr;
}

void placeCanvas(Canvas& c, const Camera& camera, Vec2 screen) {
  SceneObject& o = c.object();
  // World units per reference pixel: a view height of 10 over a canvas height of 2000 gives 0.005.
  float unitsPerRefPixel = camera.viewHeight / canvasHeight(c, screen);
  Vec3 cam = camera.object().position();
  o.setPosition({cam.x, cam.y, 0.0f});
  Vec3 above = o.parent() ? o.parent()->worldScale() : Vec3{1, 1, 1};
  // Dividing by the parent's world scale cancels it, so the canvas matches the view under a scaled
  // parent too. A zero scale cannot be cancelled and is passed over to avoid dividing by it.
  auto part = [&](float s) { return s != 0 ? unitsPerRefPixel / s : unitsPerRefPixel; };
  o.setLocalScale({part(above.x), part(above.y), part(above.z)});
}

void refreshLayout(Ui& ui) {
  const Vec2 screen = ui.view().screenSize();
  Camera* cam = nullptr;
  // A separate flag, because nullptr is also a valid result: the search runs at most once a pass,
  // and not at all without canvases.
  bool camLooked = false;
  for (Canvas* c : ui.rootCanvases()) {
    if (!camLooked) {
      cam = uiCamera(ui.view());
      camLooked = true;
    }
    // Without a camera the canvases stay where they are, but their contents are still laid out.
    if (cam) placeCanvas(*c, *cam, screen);
    UiRect rect = canvasRect(*c, screen);
    for (SceneObject* ch : c->object().children()) layoutTree(*ch, rect, screen);
  }
}

}  // namespace kc
