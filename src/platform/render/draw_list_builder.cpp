#include "platform/render/draw_list_builder.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/layer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_quad.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/scene_object.h"

namespace kc {

namespace {

int toPixels(float worldLength, float pixelsPerUnit) {
  return static_cast<int>(std::lround(std::fabs(worldLength) * pixelsPerUnit));
}

float distance(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

void setPixelSize(DrawItem& item, float pixelsPerUnit) {
  item.pixelWidth = toPixels(distance(item.corners[0], item.corners[1]), pixelsPerUnit);
  item.pixelHeight = toPixels(distance(item.corners[0], item.corners[3]), pixelsPerUnit);
}

int depthOf(const SceneObject& o) {
  int depth = 0;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Whether a walk of the tree, each object before its children and its
// components in order, meets `a` before `b`.
bool sceneOrderBefore(const Component& a, const Component& b,
                      const std::vector<SceneObject*>& roots) {
  const SceneObject* x = &a.object();
  const SceneObject* y = &b.object();
  if (x == y) {
    for (const auto& c : x->components()) {
      if (c.get() == &a) return true;
      if (c.get() == &b) return false;
    }
    return false;
  }
  int dx = depthOf(*x), dy = depthOf(*y);
  for (; dx > dy; --dx) x = x->parent();
  if (x == &b.object()) return false;  // b's object holds a's: b comes first
  for (; dy > dx; --dy) y = y->parent();
  if (y == &a.object()) return true;
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  const std::vector<SceneObject*>& siblings = x->parent() ? x->parent()->children() : roots;
  for (const SceneObject* s : siblings) {
    if (s == x) return true;
    if (s == y) return false;
  }
  return false;
}

}  // namespace

bool DrawListBuilder::carriesLayerRoot(const SceneObject& o) const {
  return std::find(layerObjects_.begin(), layerObjects_.end(), &o) != layerObjects_.end();
}

bool DrawListBuilder::shown(const SceneObject& o, bool anywhere) const {
  for (const SceneObject* p = &o; p; p = p->parent()) {
    if (p->destroyed() || !p->activeSelf()) return false;
    if (!anywhere && carriesLayerRoot(*p)) return false;
  }
  return true;
}

void DrawListBuilder::collect(const std::vector<SceneObject*>& roots) {
  const std::vector<LayerRoot*>& layerRoots = registry_.layerRoots();
  for (const LayerRoot* r : layerRoots) layerObjects_.push_back(&r->object());
  for (const LayerRoot* r : layerRoots) {
    // An object's first layer root is the one that counts.
    if (!r->isOn() || !shown(r->object(), true)) continue;
    bool first = std::none_of(layerRoots.begin(), layerRoots.end(), [r](const LayerRoot* other) {
      return &other->object() == &r->object() && other->creationSerial() < r->creationSerial();
    });
    if (first) topLayerOrder_ = std::max(topLayerOrder_, r->layerOrder());
  }

  // The interface draws what lies under a canvas, except particles, which
  // live in the world even when their object is a control's child.
  for (const Drawable* d : registry_.listed(Source::Particles)) {
    const auto* p = static_cast<const ParticleEffect*>(d);
    if (!p->isOn() || p->particles().empty() || !shown(p->object(), true)) continue;
    entries_.push_back(
        {p->order, p->object().position().z, p->creationSerial(), Source::Particles, 0, p});
  }
  // A scene may hold many sprites with no picture: for those only the picture is read, and
  // it is fetched a few ahead, as the components lie all over memory.
  const std::vector<Drawable*>& sprites = registry_.listed(Source::Sprite);
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    if (i + kAhead < sprites.size())
      __builtin_prefetch(&static_cast<const SpriteRenderer*>(sprites[i + kAhead])->sprite);
    const auto* r = static_cast<const SpriteRenderer*>(sprites[i]);
    if (!r->sprite || !r->isOn() || !shown(r->object(), false)) continue;
    entries_.push_back({r->order, r->object().position().z, r->creationSerial(), Source::Sprite,
                        static_cast<int>(r->maskInteraction), r});
  }
  for (const Drawable* d : registry_.listed(Source::Text)) {
    const auto* t = static_cast<const TextLabel*>(d);
    if (!t->isOn() || t->text.empty() || !shown(t->object(), false)) continue;
    entries_.push_back(
        {t->order, t->object().position().z, t->creationSerial(), Source::Text, 0, t});
  }
  for (const Drawable* d : registry_.listed(Source::Mask)) {
    const auto* m = static_cast<const SpriteMask*>(d);
    if (m->isOn() && m->sprite && shown(m->object(), false)) masks_.push_back(m);
  }
  // Masks go in scene order, as a walk of the tree meets them.
  if (masks_.size() > 1)
    std::sort(masks_.begin(), masks_.end(), [&roots](const SpriteMask* a, const SpriteMask* b) {
      return sceneOrderBefore(*a, *b, roots);
    });
}

DrawItem& DrawListBuilder::addItem(DrawList& list) { return list.items.emplace_back(); }

void DrawListBuilder::addSprite(DrawList& list, const Entry& e) {
  const auto& r = static_cast<const SpriteRenderer&>(*e.component);
  DrawItem& item = addItem(list);
  item.kind = DrawKind::Sprite;
  item.sprite = r.sprite;
  r.corners(item.corners);
  if (r.flipX) std::swap(item.u0, item.u1);
  item.color = r.color;
  item.maskInteraction = e.maskInteraction;
  setPixelSize(item, pixelsPerUnit_);
}

void DrawListBuilder::addParticles(DrawList& list, const Entry& e) {
  const auto& fx = static_cast<const ParticleEffect&>(*e.component);
  float aspect = fx.sprite && fx.sprite->height > 0
                     ? static_cast<float>(fx.sprite->width) / static_cast<float>(fx.sprite->height)
                     : 1.0f;
  for (const ParticleEffect::Particle& p : fx.particles()) {
    Color c = fx.colorOf(p);
    float size = fx.sizeOf(p);
    if (c.a <= 0 || size <= 0) continue;
    float rad = p.angle * 3.14159265f / 180.0f;
    Vec2 ax{std::cos(rad) * size * aspect * 0.5f, std::sin(rad) * size * aspect * 0.5f};
    Vec2 ay{-std::sin(rad) * size * 0.5f, std::cos(rad) * size * 0.5f};
    Vec2 o{p.pos.x, p.pos.y};
    DrawItem& item = addItem(list);
    item.kind = fx.sprite ? DrawKind::Sprite : DrawKind::Rect;
    item.sprite = fx.sprite;
    item.corners[0] = o - ax - ay;
    item.corners[1] = o + ax - ay;
    item.corners[2] = o + ax + ay;
    item.corners[3] = o - ax + ay;
    item.color = c;
    setPixelSize(item, pixelsPerUnit_);
  }
}

void DrawListBuilder::addText(DrawList& list, const Entry& e) {
  const auto& label = static_cast<const TextLabel&>(*e.component);
  WorldFrame f = WorldFrame::of(label.object());
  DrawItem& item = addItem(list);
  item.kind = DrawKind::Text;
  if (!list.spareText.empty()) {
    item.text = std::move(list.spareText.back());
    list.spareText.pop_back();
  }
  item.text.assign(label.text);
  // A zero-width box on the object's origin, as tall as the letters.
  float half = label.size * 0.5f;
  item.corners[0] = item.corners[1] = f.map(0, -half);
  item.corners[2] = item.corners[3] = f.map(0, half);
  item.textHeight = label.size * f.lengthY();
  item.pixelHeight = toPixels(item.textHeight, pixelsPerUnit_);
  item.pixelWidth = 0;
  item.color = label.color;
  item.outline = label.outline;
  item.outlineWidth = label.outlineWidth;
}

void DrawListBuilder::addMasks(DrawList& list) {
  for (const SpriteMask* mask : masks_) {
    const SpriteMask& m = *mask;
    DrawItem& item = addItem(list);
    item.kind = DrawKind::Mask;
    item.sprite = m.sprite;
    m.corners(item.corners);
    setPixelSize(item, pixelsPerUnit_);
  }
}

void DrawListBuilder::drawBelow(const std::vector<SceneObject*>& roots, const Camera* cam,
                                Vec2 screen, DrawList& list) {
  if (cam) {
    Vec3 p = cam->object().position();
    list.cameraCenter = {p.x, p.y};
    list.viewHeight = cam->viewHeight > 0 ? cam->viewHeight : 10.8f;
    list.background = cam->background;
  } else {
    list.cameraCenter = {};
    list.viewHeight = 10.8f;
    list.background = DrawList{}.background;
  }
  list.screen = screen;
  pixelsPerUnit_ = list.screen.y / list.viewHeight;

  // Keep last frame's text buffers for this frame's text items (the world's
  // and the interface's). Those no one took last frame go, so they do not pile up.
  const std::size_t inlineCapacity = std::string().capacity();
  list.spareText.clear();
  for (DrawItem& item : list.items)
    if (item.text.capacity() > inlineCapacity) list.spareText.push_back(std::move(item.text));
  list.items.clear();

  entries_.clear();
  masks_.clear();
  layerObjects_.clear();
  topLayerOrder_ = INT_MIN;
  collect(roots);
  // Serials are unique, so the order is total and an unstable sort is stable enough.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });

  // What is ordered above every canvas (a burst over a button) comes after the interface.
  split_ = entries_.size();
  if (topLayerOrder_ != INT_MIN) {
    auto above = std::find_if(entries_.begin(), entries_.end(),
                              [this](const Entry& e) { return e.order > topLayerOrder_; });
    split_ = static_cast<std::size_t>(above - entries_.begin());
  }
  addEntries(list, 0, split_);
}

void DrawListBuilder::drawAbove(DrawList& list) { addEntries(list, split_, entries_.size()); }

void DrawListBuilder::addEntries(DrawList& list, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to;) {
    const Entry& e = entries_[i];
    if (e.source == Source::Sprite && e.maskInteraction != 0) {
      std::size_t end = i;
      while (end < to && entries_[end].source == Source::Sprite &&
             entries_[end].maskInteraction == e.maskInteraction)
        ++end;
      bool inside = e.maskInteraction == static_cast<int>(MaskInteraction::VisibleInsideMask);
      if (masks_.empty()) {
        // Nothing cuts: outside-mask sprites show whole, inside-mask ones not at all.
        if (!inside)
          for (std::size_t k = i; k < end; ++k) addSprite(list, entries_[k]);
      } else {
        DrawItem& begin = addItem(list);
        begin.kind = DrawKind::MaskBegin;
        begin.maskInteraction = e.maskInteraction;
        for (std::size_t k = i; k < end; ++k) addSprite(list, entries_[k]);
        addMasks(list);
        addItem(list).kind = DrawKind::MaskEnd;
      }
      i = end;
      continue;
    }
    switch (e.source) {
      case Source::Sprite:
        addSprite(list, e);
        break;
      case Source::Particles:
        addParticles(list, e);
        break;
      case Source::Text:
        addText(list, e);
        break;
      case Source::Mask:  // masks are drawn with the groups they cut, not as entries
        break;
    }
    ++i;
  }
}

}  // namespace kc
