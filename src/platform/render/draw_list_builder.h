#pragma once
// Turns the scene into a draw list after each frame. World sprites, masks,
// particles and text are sorted by `order`, then by depth (larger z is further
// back, drawn first), then by creation. The interface comes after those whose
// order is at most the highest canvas order (Canvas::order, 100 by default) and
// before the rest; the advertisement overlay is on top of everything.
// Sprites, masks and text under a Canvas are the interface's to draw; particle
// effects there are drawn here, in the world like any other.
//
// Sprites that interact with masks are grouped: a run of consecutive masked
// sprites with the same interaction becomes
//   MaskBegin, the sprites, every mask that is on (Mask items), MaskEnd
// and the backend cuts the group by the masks before drawing it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace kc {

class Component;
class Engine;
class SceneObject;

class DrawListBuilder {
 public:
  void build(Engine& engine, DrawList& list);

 private:
  enum class Source : std::uint8_t { Sprite, Particles, Text };
  struct Entry {
    int order;
    float z;
    std::uint64_t serial;
    Source source;
    int maskInteraction;
    const Component* component;
  };
  void collect(const SceneObject& o, bool underCanvas);
  void addEntries(DrawList& list, std::size_t from, std::size_t to);
  DrawItem& addItem(DrawList& list);
  void addSprite(DrawList& list, const Entry& e);
  void addParticles(DrawList& list, const Entry& e);
  void addText(DrawList& list, const Entry& e);
  void addMasks(DrawList& list);

  // Kept between frames so that a steady scene draws without allocating.
  std::vector<Entry> entries_;
  std::vector<const Component*> masks_;
  float pixelsPerUnit_ = 100;
  int topCanvasOrder_ = 0;  // highest order of a canvas that is on
};

// Builds `list` from the engine's scene with one builder kept for the process
// (the main thread draws).
void buildDrawList(Engine& engine, DrawList& list);

// Defined by the interface (ui_draw.cpp) and advertising (ads_draw.cpp) modules.
// Not weak: a weak stand-in here would keep the linker from pulling their
// object files out of the static library.
void appendUiDrawItems(Engine& engine, DrawList& list);
void appendAdsOverlay(Engine& engine, DrawList& list);

}  // namespace kc
