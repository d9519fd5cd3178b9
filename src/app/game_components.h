#pragma once
// Registers every component type of the game so scene files can name them.

namespace kc {
class Registry;
void registerGameComponents(Registry& registry);
}  // namespace kc
