/*
 * Routes pointer presses to the controls on a scene's canvases and advances the image fades. A
 * press looks up the control under the pointer, selects it or the button around it, and scales a
 * clickable button as feedback. The release undoes that scale and clicks only if the pointer is
 * still over the same control. Objects and images are held by plain pointer between calls, so
 * forget() must run before one is freed.
 */
#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/app/app_services.h"
#include "platform/render/view.h"
#include "platform/scene/scene_graph.h"
#include "platform/ui/controls.h"

namespace kc {
namespace {

bool takesPresses(const SceneObject& o) {
  if (auto* b = o.get<Button>(); b && b->isOn()) return true;
  auto* img = o.get<Image>();
  return img && img->isOn() && img->raycastTarget;
}

// A button needs an image or a rectangle to have an area at all.
bool hasArea(const SceneObject& o, const UiRect& r) {
  auto* rp = o.get<RectPlacement>();
  bool shaped = (rp && rp->enabled()) || o.get<Image>() != nullptr;
  return shaped && r.size.x > 0 && r.size.y > 0;
}

}  // namespace

Ui::Ui(const View& view, AppServices& app) : view_(view), app_(app) {}

bool Ui::pointerDown(Vec2 screen) {
  pressedControl_ = nullptr;
  SceneObject* ctl = controlAt(screen);
  if (!ctl) {
    pointerDownOnNothing();
    return false;
  }
  pressedControl_ = ctl;
  if (app_.tracing()) app_.trace("press", ctl->path());
  pointerDown(*ctl);
  return true;
}

void Ui::pointerUp(Vec2 screen) {
  if (pressedControl_ && !pressedControl_->destroyed()) {
    // The object hit must be the very one that was pressed: going down on an image inside a button
    // and up on another part of that button is not a click.
    bool over = controlAt(screen) == pressedControl_;
    pointerUp(*pressedControl_, over);
  }
  pressedControl_ = nullptr;
}

SceneObject* Ui::controlAt(Vec2 screen) {
  // Laid out now too: the screen may have changed shape since the last frame.
  refreshLayout(*this);
  collectUiNodes(*this, walk_);
  Vec3 world = view_.screenToWorld(screen);
  // Walked from the back, so where controls overlap the one collected last takes the press.
  for (auto it = walk_.nodes.rbegin(); it != walk_.nodes.rend(); ++it) {
    SceneObject& o = *it->object;
    if (!it->group.blocksRaycasts || !takesPresses(o) || !hasArea(o, it->rect)) continue;
    Vec3 local = o.toLocalPoint(world);
    if (it->rect.contains({local.x, local.y})) return &o;
  }
  return nullptr;
}

Button* Ui::buttonFor(SceneObject& control) {
  // A press on an image inside a button counts for the button. The root canvas's own object is
  // still looked at before the walk stops.
  for (SceneObject* o = &control; o; o = o->parent()) {
    if (auto* b = o->get<Button>()) return b;
    if (rootCanvasOn(*o)) break;
  }
  return nullptr;
}

bool Ui::clickable(const Button& b) {
  return b.isOn() && b.interactable && groupStateOf(b.object()).interactable;
}

void Ui::pointerDown(SceneObject& control) {
  // Ends any earlier press first. Without this, a second press on a held button would take the
  // scaled size as its rest size: 1, then 0.92, then about 0.85.
  releaseFeedback();
  Button* b = buttonFor(control);
  selected_ = b ? &b->object() : &control;
  if (!b || !clickable(*b)) return;
  pressed_ = &b->object();
  restScale_ = pressed_->localScale();
  pressedScale_ = restScale_ * b->pressScale;
  pressed_->setLocalScale(pressedScale_);
}

void Ui::pointerDownOnNothing() {
  releaseFeedback();
  selected_ = nullptr;
}

void Ui::pointerUp(SceneObject& control, bool over) {
  releaseFeedback();
  Button* b = buttonFor(control);
  // Checked again at release, since the button or a group around it may have been switched off
  // while it was held.
  if (over && b && clickable(*b)) b->click();
}

void Ui::pressForTest(SceneObject& control) {
  pointerDown(control);
  pointerUp(control, true);
}

void Ui::releaseFeedback() {
  // Leave the scale alone when something else (a tween, game code) set it meanwhile.
  if (pressed_ && !pressed_->destroyed() && pressed_->localScale() == pressedScale_)
    pressed_->setLocalScale(restScale_);
  pressed_ = nullptr;
}

void Ui::update(float realDelta) {
  refreshLayout(*this);
  // Real-time fades run whatever the time scale, on every image that is on;
  // one switched off holds its fade until it is on again.
  for (std::size_t i = 0; i < fades_.size();) {
    Image& img = *fades_[i];
    if (!img.fading()) {
      // The last entry fills the gap and i stays put, so the moved entry is looked at next. A fade
      // that ends in this update leaves the list in the next one.
      fades_[i] = fades_.back();
      fades_.pop_back();
      continue;
    }
    if (img.isOn() && !img.object().destroyed()) img.updateFade(realDelta);
    ++i;
  }
}

void Ui::listFade(Image& img) {
  // An image whose fade is restarted is still listed; a second entry would advance it twice per
  // update.
  if (std::find(fades_.begin(), fades_.end(), &img) == fades_.end()) fades_.push_back(&img);
}

const std::vector<Canvas*>& Ui::rootCanvases() { return canvases_.roots(view_.scene().roots()); }

void Ui::forget(const SceneObject& o) {
  canvases_.forget(o);
  fades_.erase(std::remove_if(fades_.begin(), fades_.end(),
                              [&o](const Image* img) { return &img->object() == &o; }),
               fades_.end());
  if (selected_ == &o) selected_ = nullptr;
  if (pressed_ == &o) pressed_ = nullptr;
  if (pressedControl_ == &o) pressedControl_ = nullptr;
}

}  // namespace kc
