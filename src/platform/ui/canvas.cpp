// Canvases and rectangle placement: the components' own parts; the rectangle
// rules themselves are in ui_layout.cpp.

#include "platform/render/camera.h"
#include "platform/render/view.h"
#include "platform/scene/scene_graph.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_layout.h"

namespace kc {
namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("referenceSize", &Canvas::referenceSize)
      .field("minWidth", &Canvas::minWidth)
      .field("order", &Canvas::order);
}

void RectPlacement::describe(TypeBuilder<RectPlacement>& t) {
  t.field("anchorMin", &RectPlacement::anchorMin)
      .field("anchorMax", &RectPlacement::anchorMax)
      .field("anchoredPosition", &RectPlacement::anchoredPosition)
      .field("sizeDelta", &RectPlacement::sizeDelta)
      .field("pivot", &RectPlacement::pivot);
}

void Canvas::onCreated() {
  LayerRoot::onCreated();
  // The interface finds its canvases in its list, not by searching the scene.
  scene().service<Ui>().listCanvas(*this);
  if (!rootCanvasOn(object())) return;
  const View& view = scene().service<View>();
  if (Camera* cam = uiCamera(view)) placeCanvas(*this, *cam, view.screenSize());
}

void Canvas::onEnabled() { scene().service<Ui>().listCanvas(*this); }

Vec2 RectPlacement::size() const {
  UiRect parent = object().parent() && onCanvas(*object().parent())
                      ? localRect(*object().parent(), scene().service<View>().screenSize())
                      : UiRect{};
  return {(anchorMax.x - anchorMin.x) * parent.size.x + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parent.size.y + sizeDelta.y};
}

void RectPlacement::layout(Vec2 parentMin, Vec2 parentSize) {
  Vec2 anchor{parentMin.x + lerp(anchorMin.x, anchorMax.x, pivot.x) * parentSize.x,
              parentMin.y + lerp(anchorMin.y, anchorMax.y, pivot.y) * parentSize.y};
  Vec3 p = object().localPosition();
  if (!laidOut_ || !(anchoredPosition == appliedPosition_)) {
    p.x = anchor.x + anchoredPosition.x;
    p.y = anchor.y + anchoredPosition.y;
    object().setLocalPosition(p);
  } else if (!(anchor == appliedAnchor_)) {
    // Only the anchor moved (the parent changed size): keep any offset code gave it.
    p.x += anchor.x - appliedAnchor_.x;
    p.y += anchor.y - appliedAnchor_.y;
    object().setLocalPosition(p);
  }
  laidOut_ = true;
  appliedAnchor_ = anchor;
  appliedPosition_ = anchoredPosition;
}

void RectPlacement::onCreated() {
  // Laid out before any code of the scene starts, so moves made in their
  // starts are kept. A root canvas's own rectangle is the screen instead.
  SceneObject* parent = object().parent();
  if (!enabled() || rootCanvasOn(object()) || !parent || !onCanvas(*parent)) return;
  UiRect rect = localRect(*parent, scene().service<View>().screenSize());
  layout(rect.min, rect.size);
}

}  // namespace kc
