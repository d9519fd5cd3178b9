#pragma once
// The controls of every canvas in drawing order, with what their canvas
// groups make of them. Hit testing walks the same list backwards, so what is
// drawn last is hit first.

#include <vector>

#include "platform/ui/ui_layout.h"

namespace kc {

class Canvas;
class Ui;
class SceneObject;

// The combined rules of the canvas groups over an object.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Applies the groups on `o` to the state its parent passes down; a group that
// ignores parent groups starts afresh.
GroupState applyGroups(const SceneObject& o, GroupState fromParent);
// The state at `o`, through all of its ancestors.
GroupState groupStateOf(const SceneObject& o);

struct UiNode {
  SceneObject* object = nullptr;
  UiRect rect;  // in the object's own space
  GroupState group;
};

// Reused between frames so a steady frame does not allocate.
struct UiWalk {
  std::vector<Canvas*> canvases;
  std::vector<UiNode> nodes;
};

// Fills walk.nodes with every active object on a root canvas: canvases by
// order (ties in scene order), then parents before children, siblings in order.
void collectUiNodes(Ui& ui, UiWalk& walk);

}  // namespace kc
