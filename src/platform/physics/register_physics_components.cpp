#include "platform/scene/platform_components.h"
#include "platform/scene/registry.h"

namespace kc {
void registerPhysicsComponents(Registry& r) { (void)r; }
}  // namespace kc
