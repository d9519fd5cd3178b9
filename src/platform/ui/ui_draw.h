#pragma once
// The interface's part of a frame's draw list (the drawing module calls it
// after the world sprites).

namespace kc {
class Engine;
struct DrawList;
// Appends the images, sliders, sprites and texts of every canvas, canvases by
// order and controls in hierarchy order. Alpha: colour x drawn alpha x groups.
void appendUiDrawItems(Engine& engine, DrawList& list);
}  // namespace kc
