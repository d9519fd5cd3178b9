#include "platform/tween/tween_motion.h"

#include "platform/scene/scene_object.h"

namespace kc::tween_detail {
namespace {

void write(TweenState& t, PunchFrame& punch, Vec3 v) {
  SceneObject& o = *t.target;
  switch (t.kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom:
      if (t.local)
        o.setLocalPosition(v);
      else
        o.setPosition(v);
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

float applyAt(TweenState& t, PunchFrame& punch, float p) {
  float u = easeUnit(t.ease, t.backward ? 1.0f - p : p);
  Vec3 v;
  if (isPunch(t.kind)) {
    v = t.to * u;  // the offset: ease(punch, 0, amount, p) on each axis
  } else {
    v = {t.from.x + (t.to.x - t.from.x) * u, t.from.y + (t.to.y - t.from.y) * u,
         t.from.z + (t.to.z - t.from.z) * u};
  }
  write(t, punch, v);
  return v.x;
}

float applyPassEnd(TweenState& t, PunchFrame& punch) {
  Vec3 v = isPunch(t.kind) ? Vec3{} : (t.backward ? t.from : t.to);
  write(t, punch, v);
  return v.x;
}

void jumpToStart(TweenState& t) {
  if (isPunch(t.kind) || t.kind == TweenKind::Value) return;
  PunchFrame unused;
  write(t, unused, t.from);
}

}  // namespace kc::tween_detail
