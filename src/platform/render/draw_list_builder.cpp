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

}  // namespace

void DrawListBuilder::collect(const SceneObject& o, bool underCanvas) {
  if (o.destroyed() || !o.activeSelf()) return;
  if (const LayerRoot* root = o.get<LayerRoot>()) {
    underCanvas = true;
    if (root->isOn()) topLayerOrder_ = std::max(topLayerOrder_, root->layerOrder());
  }
  for (const auto& owned : o.components()) {
    const Component* c = owned.get();
    if (!c->isOn()) continue;
    // The interface draws what lies under a canvas, except particles, which
    // live in the world even when their object is a control's child.
    if (auto* p = dynamic_cast<const ParticleEffect*>(c)) {
      if (!p->particles().empty())
        entries_.push_back(
            {p->order, o.position().z, p->creationSerial(), Source::Particles, 0, p});
      continue;
    }
    if (underCanvas) continue;
    if (auto* r = dynamic_cast<const SpriteRenderer*>(c)) {
      if (r->sprite)
        entries_.push_back({r->order, o.position().z, r->creationSerial(), Source::Sprite,
                            static_cast<int>(r->maskInteraction), r});
    } else if (auto* m = dynamic_cast<const SpriteMask*>(c)) {
      if (m->sprite) masks_.push_back(m);
    } else if (auto* t = dynamic_cast<const TextLabel*>(c)) {
      if (!t->text.empty())
        entries_.push_back({t->order, o.position().z, t->creationSerial(), Source::Text, 0, t});
    }
  }
  for (const SceneObject* child : o.children()) collect(*child, underCanvas);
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
  for (const Component* c : masks_) {
    const auto& m = static_cast<const SpriteMask&>(*c);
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
  topLayerOrder_ = INT_MIN;
  for (const SceneObject* root : roots) collect(*root, false);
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
    }
    ++i;
  }
}

}  // namespace kc
