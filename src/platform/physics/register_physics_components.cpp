/*
 * Makes the two collider components known to a registry, each under its own name.
 */
#include "platform/physics/colliders.h"
#include "platform/scene/platform_components.h"
#include "platform/scene/registry.h"

namespace kc {
void registerPhysicsComponents(Registry& r) {
  r.add<BoxCollider>("BoxCollider");
  r.add<CircleCollider>("CircleCollider");
}
}  // namespace kc
