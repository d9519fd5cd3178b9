#pragma once
// Which collider a press picks when several are under the pointer: the one the
// player sees in front.

#include "platform/physics/colliders.h"

namespace kc {

class SceneObject;

// The drawing order of the object's sprite; without one, that of the nearest
// sprite among its descendants (breadth first); 0 when there is none.
int drawOrderOf(const SceneObject& o);

// True when `a` is in front of `b`: higher drawing order, then smaller world
// z, then created later.
bool inFront(const Collider& a, const Collider& b);

}  // namespace kc
