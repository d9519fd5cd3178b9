#pragma once
// Registers the component types of src/shell/ so scene files can name them.

namespace kc {
class Registry;
void registerShellComponents(Registry& registry);
}  // namespace kc
