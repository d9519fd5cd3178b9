/*
 * Attaches a component that switches its object off when its named handler is called.
 */
#include "helpers/hide_when_move_ends.h"

#include "platform/engine/engine.h"

namespace kc::ExtensionMethods {

void HideWhenMoveEnds::describe(TypeBuilder<HideWhenMoveEnds>& t) {
  t.op(kHandler, &HideWhenMoveEnds::hideWhenMoveEnds);
}

void HideWhenMoveEnds::hideWhenMoveEnds() { object().setActive(false); }

HideWhenMoveEnds& HideWhenMoveEnds::on(SceneObject& o) {
  Registry& registry = o.engine().registry();
  // Registration precedes the add, and both are skipped when already done, so repeated calls share
  // one component.
  if (!registry.of<HideWhenMoveEnds>()) registry.add<HideWhenMoveEnds>(kTypeName);
  if (auto* existing = o.get<HideWhenMoveEnds>()) return *existing;
  return *o.add<HideWhenMoveEnds>();
}

}  // namespace kc::ExtensionMethods
