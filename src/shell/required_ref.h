#pragma once
// A reference the content must set. A missing one ends the running handler
// at that step and leaves a line in the log, instead of crashing the game.

#include <string>

#include "platform/app/log.h"
#include "platform/scene/component.h"

namespace kc {

template <class P>
bool required(const P* ref, const Component& owner, const char* field) {
  if (ref) return true;
  logError(owner.typeName() + " on \"" + owner.object().name() + "\": " + field + " is not set");
  return false;
}

}  // namespace kc
