#pragma once
// Registers the component types of src/level/ so scene files can name them.

namespace kc {
class Registry;
void registerLevelComponents(Registry& registry);
}  // namespace kc
