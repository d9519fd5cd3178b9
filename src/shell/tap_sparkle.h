#pragma once
// The sparkle under the finger on the selection screens: every new press,
// wherever it lands (on a button or on the background alike), moves the
// effect there and plays it.

#include "platform/math/vec.h"

namespace kc {

class Engine;
class SceneObject;

// Call every frame. `point` keeps the world point of the last press (z = 0).
void tapSparkle(Engine& engine, SceneObject* fingerEffect, Vec3& point);

}  // namespace kc
