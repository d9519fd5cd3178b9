#pragma once
// Rectangles of controls, in the reference pixels of each object's own space,
// and the placement of canvases in the world.

#include "platform/math/vec.h"

namespace kc {

class Camera;
class Canvas;
class Ui;
class View;
class SceneObject;

struct UiRect {
  Vec2 min{}, size{};
  Vec2 max() const { return min + size; }
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

// The enabled Canvas on this object when no enabled canvas sits above it:
// such a canvas is placed at the camera and spans the screen.
Canvas* rootCanvasOn(const SceneObject& o);
// Whether the object is on a canvas (it or an ancestor carries one).
bool onCanvas(const SceneObject& o);

// The height of the screen in the canvas's reference pixels: its reference
// height, or more where the screen is too narrow for its least width.
float canvasHeight(const Canvas& c, Vec2 screen);
// The whole screen in reference pixels, centred on the canvas object.
UiRect canvasRect(const Canvas& c, Vec2 screen);
// The object's rectangle in its own space, given its parent's rectangle.
// An object without a RectPlacement takes the size of its image's sprite
// (centred), or, with no image either, spans its parent's rectangle.
UiRect rectIn(const SceneObject& o, const UiRect& parent, Vec2 screen);
// The same, working out the parents' rectangles.
UiRect localRect(const SceneObject& o, Vec2 screen);

// The camera the interface follows: the engine's main camera or, while a
// scene is still switching its components on, the first camera about to be on.
Camera* uiCamera(const View& view);
// Centres a root canvas on the camera and scales it to the camera's view.
void placeCanvas(Canvas& c, const Camera& camera, Vec2 screen);
// Places every active root canvas and lays out every rectangle under it.
void refreshLayout(Ui& ui);

}  // namespace kc
