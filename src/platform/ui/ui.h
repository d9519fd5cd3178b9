#pragma once
// The interface layer: which control a press lands on, the press feedback,
// clicks, the currently selected control, and the canvases' part of the draw
// list (above the world, below the advertisements). Once a frame (after the
// tweens) it also places the canvases at the camera, lays out rectangles and
// advances the images' real-time fades.

#include <vector>

#include "platform/math/vec.h"
#include "platform/render/layer.h"
#include "platform/ui/canvas_list.h"
#include "platform/ui/ui_walk.h"

namespace kc {
class Button;
class Canvas;
class AppServices;
class View;
class Image;
class SceneObject;

class Ui : public Layer {
 public:
  // Controls are placed and hit through `view`; presses and clicks are traced to `app`.
  Ui(const View& view, AppServices& app);

  // The layer: every canvas by order, each control in hierarchy order, its
  // images, sliders, sprites and texts (alpha: colour x drawn alpha x groups).
  void draw(DrawList& list) override;
  // A press on a control is the interface's; one beside every control clears
  // the selection and goes on to the world.
  bool pointerDown(Vec2 screen) override;
  void pointerUp(Vec2 screen) override;

  // The topmost control that takes a press at this screen point (pixels,
  // origin bottom-left), or nullptr: an active object with a Button, or with an
  // Image that is a raycast target, that has an area under the point and whose
  // canvas groups block raycasts. Drawn last wins.
  SceneObject* controlAt(Vec2 screen);
  // A press on a control: it becomes the selected control, and its button
  // (on it or above it) shrinks by pressScale while held.
  void pointerDown(SceneObject& control);
  // A press that hit no control clears the selection.
  void pointerDownOnNothing();
  // `over`: the pointer is still over the pressed control (a click).
  void pointerUp(SceneObject& control, bool over);
  // Selects and clicks a control at once, as a full tap would.
  void pressForTest(SceneObject& control);

  SceneObject* selected() const { return selected_; }
  void setSelected(SceneObject* o) { selected_ = o; }

  void update(float realDelta);
  void forget(const SceneObject& o) override;

  // The nearest Button on the object or an ancestor: presses on an icon or a
  // label inside a button go to the button.
  static Button* buttonFor(SceneObject& control);
  // Whether a click on this button would call its operation now.
  static bool clickable(const Button& b);

  // The last walk of the canvases (drawing reuses it).
  UiWalk& walk() { return walk_; }
  const View& view() const { return view_; }

  // Canvases and fading images tell the interface about themselves as they
  // come, so a frame visits them and not every object of the scene.
  void listCanvas(Canvas& c) { canvases_.add(c); }
  void listFade(Image& img);
  // The root canvases now, by order (ties in scene order).
  const std::vector<Canvas*>& rootCanvases();

 private:
  void releaseFeedback();

  const View& view_;
  AppServices& app_;
  SceneObject* selected_ = nullptr;
  SceneObject* pressed_ = nullptr;         // object showing press feedback
  SceneObject* pressedControl_ = nullptr;  // control holding the pointer press
  Vec3 restScale_{};                       // its scale before the press
  Vec3 pressedScale_{};                    // the scale the press gave it
  UiWalk walk_;
  CanvasList canvases_;
  std::vector<Image*> fades_;  // images that were fading when last looked at
};
}  // namespace kc
