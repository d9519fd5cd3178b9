#pragma once
// The world's part of each frame's draw list. World sprites, masks, particles
// and text are sorted by `order`, then by depth (larger z is further back,
// drawn first), then by creation. The layers above the world (the interface)
// come after those whose order is at most the highest order of a layer root
// that is on (a canvas: 100 by default), and before the rest (drawAbove).
// Sprites, masks and text under a layer root are that layer's to draw; particle
// effects there are drawn here, in the world like any other.
//
// Sprites that interact with masks are grouped: a run of consecutive masked
// sprites with the same interaction becomes
//   MaskBegin, the sprites, every mask that is on (Mask items), MaskEnd
// and the backend cuts the group by the masks before drawing it.
//
// The builder visits only the drawing components its registry lists (those
// that are on) and the layer roots, not every object of the scene.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/draw_registry.h"

namespace kc {

class Camera;
class Component;
class SceneObject;
class SpriteMask;

class DrawListBuilder {
 public:
  // Starts the frame's list (camera, screen; last frame's items go) and adds
  // the world up to the layers above it.
  // `roots` are the scene's top-level objects, in order.
  void drawBelow(const std::vector<SceneObject*>& roots, const Camera* camera, Vec2 screen,
                 DrawList& list);
  // The rest of the world: what is ordered above every layer root.
  void drawAbove(DrawList& list);

  // Where the drawing components and layer roots list themselves (a service of the scene).
  DrawRegistry& registry() { return registry_; }

 private:
  using Source = DrawSource;
  struct Entry {
    int order;
    float z;
    std::uint64_t serial;
    Source source;
    int maskInteraction;
    const Component* component;
  };
  void collect(const std::vector<SceneObject*>& roots);
  // Whether the walk down from the roots reaches the object (it and every
  // ancestor active and not destroyed), and, unless `anywhere`, not through
  // an object carrying a layer root (that layer draws it).
  bool shown(const SceneObject& o, bool anywhere) const;
  bool carriesLayerRoot(const SceneObject& o) const;
  void addEntries(DrawList& list, std::size_t from, std::size_t to);
  DrawItem& addItem(DrawList& list);
  void addSprite(DrawList& list, const Entry& e);
  void addParticles(DrawList& list, const Entry& e);
  void addText(DrawList& list, const Entry& e);
  void addMasks(DrawList& list);

  DrawRegistry registry_;
  // Kept between frames so that a steady scene draws without allocating.
  std::vector<Entry> entries_;
  std::vector<const SpriteMask*> masks_;
  std::vector<const SceneObject*> layerObjects_;  // objects carrying a layer root
  float pixelsPerUnit_ = 100;
  int topLayerOrder_ = 0;  // highest order of a layer root that is on
  std::size_t split_ = 0;  // entries_ from here are drawn above the layers
};

}  // namespace kc
