#include "app/game_components.h"

#include "platform/scene/registry.h"

namespace kc {

void registerGameComponents(Registry& registry) { (void)registry; }

}  // namespace kc
