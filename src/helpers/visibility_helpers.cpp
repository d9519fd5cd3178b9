// Visibility, input and alpha through an object's canvas group.

#include "helpers/argument_checks.h"
#include "helpers/extension_methods.h"
#include "platform/ui/controls.h"

namespace kc::ExtensionMethods {
namespace {

using detail::given;
using detail::part;

// Creates the group on first need, so enableDrag and showOrHide work on an object that has none.
CanvasGroup& groupOf(SceneObject& o) {
  if (auto* g = o.get<CanvasGroup>()) return *g;
  return *o.add<CanvasGroup>();
}

// Returns false only for a missing object, which is the signal for the list overload to stop.
// Alpha is not touched.
bool enableDrag(SceneObject* obj, bool mode) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "EnableDrag", "obj")) return false;
  CanvasGroup& g = groupOf(*obj);
  g.interactable = mode;
  g.blocksRaycasts = mode;
  return true;
}

CanvasGroup* showOrHide(SceneObject* obj, bool mode) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "VisibleObj", "obj")) return nullptr;
  CanvasGroup& g = groupOf(*obj);
  // Hiding means alpha 0 with input off; the object's active flag is not changed.
  g.alpha = mode ? 1.0f : 0.0f;
  g.interactable = mode;
  g.blocksRaycasts = mode;
  return &g;
}

// The existing group only: reading or writing alpha never adds one.
CanvasGroup* existingGroup(SceneObject* obj, const char* op) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, op, "obj")) return nullptr;
  return part<CanvasGroup>(*obj, op, "canvas group");
}

}  // namespace

void EnableDrag(SceneObject* obj, bool mode) { enableDrag(obj, mode); }

void EnableDrag(const std::vector<SceneObject*>& obj, bool mode) {
  // Elements before a null one keep the change.
  for (SceneObject* o : obj)
    if (!enableDrag(o, mode)) return;
}

void VisibleObj(SceneObject* obj, bool mode) {
  // ignoreParentGroups is set only here; the list overload leaves it as it is.
  if (CanvasGroup* g = showOrHide(obj, mode)) g->ignoreParentGroups = mode;
}

void VisibleObj(const std::vector<SceneObject*>& obj, bool mode) {
  for (SceneObject* o : obj)
    if (!showOrHide(o, mode)) return;
}

float getAlpha(SceneObject* obj) {
  CanvasGroup* g = existingGroup(obj, "getAlpha");
  // 0 for a missing group reads the same as fully transparent.
  return g ? g->alpha : 0.0f;
}

float getAlpha(const std::vector<SceneObject*>& obj) {
  float sum = 0;
  for (SceneObject* o : obj) {
    CanvasGroup* g = existingGroup(o, "getAlpha");
    // A missing object or group ends the loop and the partial total is returned; alphas of 0.5 and
    // 1 give 1.5, a sum rather than an average.
    if (!g) break;
    sum += g->alpha;
  }
  return sum;
}

void setAlpha(SceneObject* obj, float alpha) {
  if (CanvasGroup* g = existingGroup(obj, "setAlpha")) g->alpha = alpha;
}

void setAlpha(const std::vector<SceneObject*>& obj, float alpha) {
  for (SceneObject* o : obj) {
    CanvasGroup* g = existingGroup(o, "setAlpha");
    if (!g) return;
    g->alpha = alpha;
  }
}

void SetRenderAlpha(SceneObject* obj, float value) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "SetRenderAlpha", "obj")) return;
  // Goes through the image's drawn alpha, so no canvas group is needed and none is added.
  if (Image* image = part<Image>(*obj, "SetRenderAlpha", "image")) image->setDrawnAlpha(value);
}

}  // namespace kc::ExtensionMethods
