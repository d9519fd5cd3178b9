#include "platform/render/cover_view.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/view.h"
#include "platform/scene/scene_graph.h"

namespace kc {

void CoverView::fit() {
  if (!started_) {
    ownScale_ = object().localScale();
    started_ = true;
  }
  // Looking up the camera is a search; it is needed only when the screen
  // changes shape.
  const View& view = scene().service<View>();
  Vec2 screen = view.screenSize();
  if (fitted_ && screen.x == fittedFor_.x && screen.y == fittedFor_.y) return;
  const auto* sprite = object().get<SpriteRenderer>();
  const Camera* camera = view.mainCamera();
  if (!sprite || !sprite->sprite || !camera) return;
  Vec2 size = sprite->sprite->worldSize();
  float w = size.x * ownScale_.x, h = size.y * ownScale_.y;
  if (w <= 0 || h <= 0) return;
  fitted_ = true;
  fittedFor_ = screen;
  float need = std::max(camera->viewWidth(screen) / w, camera->viewHeight / h);
  // A hair over 1 is rounding on a screen the art fits already.
  float k = need > 1.002f ? need : 1.0f;
  Vec3 s{ownScale_.x * k, ownScale_.y * k, ownScale_.z};
  Vec3 now = object().localScale();
  if (now.x != s.x || now.y != s.y) object().setLocalScale(s);
}

}  // namespace kc
