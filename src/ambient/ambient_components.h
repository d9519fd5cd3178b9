#pragma once
// Registers the component types of src/ambient/ so scene files can name them.

namespace kc {
class Registry;
void registerAmbientComponents(Registry& registry);
}  // namespace kc
