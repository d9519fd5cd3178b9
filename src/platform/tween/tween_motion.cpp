#include "platform/tween/tween_motion.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/scene/scene_object.h"

namespace kc::tween_detail {
namespace {

bool isWorldMove(const TweenState& t) {
  return (t.kind == TweenKind::MoveTo || t.kind == TweenKind::MoveFrom) && !t.local;
}

// A world move's ends in its parent's space, made again whenever the parent's
// placement is not the one they were made in (so a parent moved under the
// tween still sees its child follow the path in the world).
[[gnu::noinline]] void remakeEnds(TweenState& t, const TweenExtra& x, const ParentFrame& f) {
  t.from = f.toLocal.apply(x.worldFrom);
  t.to = f.toLocal.apply(x.worldTo);
  t.frameStamp = f.stamp;
}

inline void placeEnds(TweenState& t, const TweenExtra& x, ParentFrames& parents) {
  const SceneObject* parent = t.target->parent();
  if (!parent) {
    if (t.frameStamp != ParentFrames::kWorldStamp) {
      t.from = x.worldFrom;
      t.to = x.worldTo;
      t.frameStamp = ParentFrames::kWorldStamp;
    }
    return;
  }
  const ParentFrame& f = parents.of(*parent);
  if (t.frameStamp != f.stamp) remakeEnds(t, x, f);
}

void writeProperty(TweenState& t, PunchFrame& punch, Vec3 v) {
  SceneObject& o = *t.target;
  switch (t.kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom:
      o.setLocalPosition(v);  // a world move's values are in its parent's space already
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
  writeProperty(t, punch, v);
  // Its children's parent chain has just changed.
  if (!t.target->children().empty()) parents.forget();
}

bool isPunch(TweenKind k) { return k == TweenKind::PunchPosition || k == TweenKind::PunchScale; }

}  // namespace

void readStart(TweenState& t, TweenExtra& x) {
  SceneObject& o = *t.target;
  PunchFrame& punch = x.punch;
  switch (t.kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom:
      if (t.local) {
        t.from = o.localPosition();
      } else {
        x.worldFrom = o.position();
        x.worldTo = t.to;
        t.frameStamp = 0;  // the ends in the parent's space are made at the first write
      }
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

float applyAt(TweenState& t, TweenExtra& x, ParentFrames& parents, float p) {
  float u = easeUnit(t.ease, t.backward ? 1.0f - p : p);
  if (isWorldMove(t)) placeEnds(t, x, parents);
  Vec3 v;
  if (isPunch(t.kind)) {
    v = t.to * u;  // the offset: ease(punch, 0, amount, p) on each axis
  } else {
    v = {t.from.x + (t.to.x - t.from.x) * u, t.from.y + (t.to.y - t.from.y) * u,
         t.from.z + (t.to.z - t.from.z) * u};
  }
  write(t, x.punch, parents, v);
  return v.x;
}

float applyPassEnd(TweenState& t, TweenExtra& x, ParentFrames& parents) {
  if (isWorldMove(t)) placeEnds(t, x, parents);
  Vec3 v = isPunch(t.kind) ? Vec3{} : (t.backward ? t.from : t.to);
  write(t, x.punch, parents, v);
  return v.x;
}

void jumpToStart(TweenState& t, TweenExtra& x, ParentFrames& parents) {
  if (isPunch(t.kind) || t.kind == TweenKind::Value) return;
  if (isWorldMove(t)) placeEnds(t, x, parents);
  PunchFrame unused;
  write(t, unused, parents, t.from);
}

namespace {
// Bit for bit, so a placement that only looks equal (0 and -0) counts as a change.
bool sameBits(const Affine& a, const Affine& b) {
  auto same = [](float x, float y) {
    return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
  };
  for (std::size_t k = 0; k < 9; ++k)
    if (!same(a.m[k], b.m[k])) return false;
  return same(a.b.x, b.b.x) && same(a.b.y, b.b.y) && same(a.b.z, b.b.z);
}
}  // namespace

ParentFrames::Entry* ParentFrames::find(const SceneObject& parent) {
  for (std::size_t k = 0, at = home(&parent); k < kProbe; ++k, at = (at + 1) % kEntries)
    if (entries_[at].parent == &parent) return &entries_[at];
  return nullptr;
}

ParentFrames::Entry& ParentFrames::room(const SceneObject& parent) {
  Entry* oldest = nullptr;
  for (std::size_t k = 0, at = home(&parent); k < kProbe; ++k, at = (at + 1) % kEntries) {
    Entry& e = entries_[at];
    if (!e.parent) return e;
    if (!oldest || e.generation - oldest->generation > 0x80000000u) oldest = &e;
  }
  return *oldest;
}

const ParentFrame& ParentFrames::lookUp(const SceneObject& parent) {
  Entry* e = find(parent);
  if (!e || e->generation != generation_) {
    Affine a;
    compose(parent, a);  // may take places for its ancestors on the way
    e = find(parent);
    if (!e) {
      e = &room(parent);
      e->parent = &parent;
      e->frame.stamp = 0;
    }
    if (e->frame.stamp == 0 || !sameBits(a, e->frame.toLocal)) {
      e->frame.stamp = nextStamp_;
      // Stamps 0 and the world's are never handed out.
      nextStamp_ = nextStamp_ == 0xffffffffu ? kWorldStamp + 1 : nextStamp_ + 1;
    }
    e->frame.toLocal = a;
    e->generation = generation_;
  }
  last_ = e;
  return e->frame;
}

void ParentFrames::compose(const SceneObject& o, Affine& a) {
  // Undone from the top down, as SceneObject::toLocalPoint does:
  // x' = (rotation^-1 (x - position)) / scale, with x = a(world). The
  // ancestors' part is kept like any parent's, for their other children.
  if (o.parent())
    a = of(*o.parent()).toLocal;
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
