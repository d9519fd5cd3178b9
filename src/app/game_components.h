#pragma once
// Registers every component type of the game so scene files can name them.
// Each part of the game registers its own in its folder.

namespace kc {
class Registry;
void registerGameComponents(Registry& registry);
void registerShellComponents(Registry& registry);    // src/shell/register_shell_components.cpp
void registerLevelComponents(Registry& registry);    // src/level/register_level_components.cpp
void registerAmbientComponents(Registry& registry);  // src/ambient/register_ambient_components.cpp
}  // namespace kc
