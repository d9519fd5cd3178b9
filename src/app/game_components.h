#pragma once
// Registers every component type of the game so scene files can name them.
// Each part of the game registers its own in its folder.

#include "ambient/ambient_components.h"
#include "level/level_components.h"
#include "shell/shell_components.h"

namespace kc {
class Registry;
void registerGameComponents(Registry& registry);
}  // namespace kc
