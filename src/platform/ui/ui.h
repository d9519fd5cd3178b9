#pragma once
// STUB: interface controls and the event system (owned by the drawing/interface work).

#include "platform/math/vec.h"

namespace kc {
class Engine;
class SceneObject;

class Ui {
 public:
  explicit Ui(Engine& engine) : engine_(engine) {}
  // The topmost control that takes a press at this screen point, or nullptr.
  SceneObject* controlAt(Vec2 screen) { (void)screen; return nullptr; }
  void pointerDown(SceneObject& control) { (void)control; }
  // `over`: the pointer is still over the pressed control (a click).
  void pointerUp(SceneObject& control, bool over) { (void)control; (void)over; }
  // A press that hit no control (clears the selected control).
  void pointerDownOnNothing() {}
  SceneObject* selected() const { return nullptr; }
  void update(float realDelta) { (void)realDelta; }
  void forget(const SceneObject& o) { (void)o; }

 private:
  Engine& engine_;
};
}  // namespace kc
