#pragma once
// Receives the completion of a resetObjPos glide and switches its object off.
// resetObjPos adds it to the object it moves when asked to hide afterwards;
// the tween facility delivers the completion by name, so the type registers
// itself the first time it is needed.

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc::ExtensionMethods {

class HideWhenMoveEnds : public Component {
 public:
  static constexpr const char* kTypeName = "HideWhenMoveEnds";
  static constexpr const char* kHandler = "hideWhenMoveEnds";
  static void describe(TypeBuilder<HideWhenMoveEnds>& t);
  void hideWhenMoveEnds();

  // The component on `o`, added (and the type registered) when missing.
  static HideWhenMoveEnds& on(SceneObject& o);
};

}  // namespace kc::ExtensionMethods
