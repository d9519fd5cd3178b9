/*
 * Hands one registry to the ambient, shell and level parts in turn.
 */
#include "app/game_components.h"

namespace kc {

void registerGameComponents(Registry& registry) {
  registerAmbientComponents(registry);
  registerShellComponents(registry);
  registerLevelComponents(registry);
}

}  // namespace kc
