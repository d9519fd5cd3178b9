/*
 * Flattens the canvases into one list in drawing order. The recursion hands each object's
 * rectangle and group state down to its children, so neither is worked out again from the root for
 * every node. Ui::draw reads the result forwards.
 */
#include "platform/ui/ui_walk.h"

#include <algorithm>

#include "platform/render/view.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"

namespace kc {
namespace {

void collect(SceneObject& o, const UiRect& parentRect, GroupState parentGroup, Vec2 screen,
             std::vector<UiNode>& out) {
  if (!o.activeSelf() || o.destroyed()) return;
  UiNode n{&o, rectIn(o, parentRect, screen), applyGroups(o, parentGroup)};
  // `n` is copied in and the recursion goes on using the local one, since growing the vector would
  // invalidate a reference to its element.
  out.push_back(n);
  for (SceneObject* ch : o.children()) collect(*ch, n.rect, n.group, screen, out);
}

}  // namespace

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
  t.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

GroupState applyGroups(const SceneObject& o, GroupState s) {
  for (auto& comp : o.components()) {
    auto* g = dynamic_cast<const CanvasGroup*>(comp.get());
    if (!g || !g->isOn()) continue;
    // This also discards what earlier groups on the same object contributed. Otherwise alphas
    // multiply, 0.5 under 0.5 giving 0.25, and a single false flag switches the rule off.
    if (g->ignoreParentGroups) s = {};
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

GroupState groupStateOf(const SceneObject& o) {
  return applyGroups(o, o.parent() ? groupStateOf(*o.parent()) : GroupState{});
}

void collectUiNodes(Ui& ui, UiWalk& walk) {
  // Clearing keeps the capacity for the next frame.
  walk.nodes.clear();
  // By order, ties in scene order.
  const std::vector<Canvas*>& roots = ui.rootCanvases();
  walk.canvases.assign(roots.begin(), roots.end());
  Vec2 screen = ui.view().screenSize();
  for (Canvas* c : walk.canvases) {
    SceneObject& root = c->object();
    // collect looks only at each object's own active flag, so inactive ancestors of the canvas
    // have to be ruled out here.
    if (!root.activeInHierarchy()) continue;
    // Groups above the canvas object still count, although the walk starts below them.
    GroupState above = root.parent() ? groupStateOf(*root.parent()) : GroupState{};
    collect(root, canvasRect(*c, screen), above, screen, walk.nodes);
  }
}

}  // namespace kc
