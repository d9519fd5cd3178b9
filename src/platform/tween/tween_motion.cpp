#include "platform/tween/tween_motion.h"

#include <cstddef>

#include "platform/scene/scene_object.h"

namespace kc::tween_detail {
namespace {

void writeProperty(TweenState& t, PunchFrame& punch, ParentFrames& parents, Vec3 v) {
  SceneObject& o = *t.target;
  switch (t.kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom:
      if (t.local || !o.parent())
        o.setLocalPosition(v);
      else
        o.setLocalPosition(parents.of(*o.parent()).apply(v));
      return;
    case TweenKind::ScaleTo:
      o.setLocalScale(v);
      return;
    case TweenKind::RotateTo:
      if (t.local)
        o.setLocalEuler(v);
      else
        o.setEuler(v);
      return;
    case TweenKind::PunchScale:
      o.setLocalScale(t.from + v);
      return;
    case TweenKind::PunchPosition: {
      // Only the change of the offset moves the object, so other motion adds to it.
      Vec3 delta = v - punch.lastOffset;
      punch.lastOffset = v;
      o.setPosition(o.position() + punch.axes.rotate(delta));
      return;
    }
    case TweenKind::Value:
      return;
  }
}

void write(TweenState& t, PunchFrame& punch, ParentFrames& parents, Vec3 v) {
  writeProperty(t, punch, parents, v);
  // Its children's parent chain has just changed.
  if (!t.target->children().empty()) parents.forget();
}

bool isPunch(TweenKind k) { return k == TweenKind::PunchPosition || k == TweenKind::PunchScale; }

}  // namespace

void readStart(TweenState& t, PunchFrame& punch) {
  SceneObject& o = *t.target;
  switch (t.kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom:
      t.from = t.local ? o.localPosition() : o.position();
      break;
    case TweenKind::ScaleTo:
    case TweenKind::PunchScale:
      t.from = o.localScale();
      break;
    case TweenKind::RotateTo:
      t.from = t.local ? o.localEuler() : o.euler();
      for (int i = 0; i < 3; ++i) {
        float d = t.to[i] - t.from[i];
        if (d > 180.0f)
          t.to[i] -= 360.0f;
        else if (d < -180.0f)
          t.to[i] += 360.0f;
      }
      break;
    case TweenKind::PunchPosition:
      punch.axes = o.rotation();
      punch.lastOffset = {};
      break;
    case TweenKind::Value:
      break;  // from and to come with the request
  }
}

float applyAt(TweenState& t, PunchFrame& punch, ParentFrames& parents, float p) {
  float u = easeUnit(t.ease, t.backward ? 1.0f - p : p);
  Vec3 v;
  if (isPunch(t.kind)) {
    v = t.to * u;  // the offset: ease(punch, 0, amount, p) on each axis
  } else {
    v = {t.from.x + (t.to.x - t.from.x) * u, t.from.y + (t.to.y - t.from.y) * u,
         t.from.z + (t.to.z - t.from.z) * u};
  }
  write(t, punch, parents, v);
  return v.x;
}

float applyPassEnd(TweenState& t, PunchFrame& punch, ParentFrames& parents) {
  Vec3 v = isPunch(t.kind) ? Vec3{} : (t.backward ? t.from : t.to);
  write(t, punch, parents, v);
  return v.x;
}

void jumpToStart(TweenState& t, ParentFrames& parents) {
  if (isPunch(t.kind) || t.kind == TweenKind::Value) return;
  PunchFrame unused;
  write(t, unused, parents, t.from);
}

void ParentFrames::compose(const SceneObject& o, Affine& a) {
  // Undone from the top down, as SceneObject::toLocalPoint does:
  // x' = (rotation^-1 (x - position)) / scale, with x = a(world).
  if (o.parent())
    compose(*o.parent(), a);
  else
    a = Affine{};
  const Quat undo = o.localRotation().inverse();
  const Vec3 col[3] = {undo.rotate({1, 0, 0}), undo.rotate({0, 1, 0}), undo.rotate({0, 0, 1})};
  const Vec3 s = o.localScale();
  const float per[3] = {s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
  float r[9];
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t k = 0; k < 3; ++k) r[row * 3 + k] = col[k][row] * per[row];
  Affine out;
  const Vec3 shifted = a.b - o.localPosition();
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t c = 0; c < 3; ++c)
      out.m[row * 3 + c] =
          r[row * 3] * a.m[c] + r[row * 3 + 1] * a.m[3 + c] + r[row * 3 + 2] * a.m[6 + c];
    out.b[row] = r[row * 3] * shifted.x + r[row * 3 + 1] * shifted.y + r[row * 3 + 2] * shifted.z;
  }
  a = out;
}

}  // namespace kc::tween_detail
