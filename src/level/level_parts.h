#pragma once
// Small switches the level flips on its tools, buttons and the girl's parts.
// One policy for a part that is not there (platform/scene/required_ref.h): a
// step checks the references it needs with required(), and the children it
// reaches through them with requiredChild(); a switch on a live object that
// lacks the component logs that once (the object and the component) and
// returns false, so the step can stop there. Each switch returns whether it
// switched.

#include <cstddef>
#include <vector>

#include "platform/math/vec.h"

namespace kc {

class SceneObject;

namespace level_parts {

bool setBoxCollider(SceneObject* o, bool on);
bool setCircleCollider(SceneObject* o, bool on);
bool setPulse(SceneObject* o, bool on);        // the object's ScaleHelper2
bool setStop(SceneObject* o, bool stop);       // isStop of the object's level3DragTool
bool setSpriteShown(SceneObject* o, bool on);  // the object's SpriteRenderer
bool setSpriteMask(SceneObject* o, bool on);
bool setActive(SceneObject* o, bool on);

// Element i of a list of objects, or null past its end.
SceneObject* at(const std::vector<SceneObject*>& list, std::size_t i);

// A tool ready for the finger: collider on, pulsing, draggable.
void arm(SceneObject* tool);

// The level's standard slide: easeInCubic, in the parent's space.
void slideLocal(SceneObject* o, Vec3 to, float seconds);
// The same slide to a tool's resting place, which becomes the tool's home.
void slideToRest(SceneObject* tool, Vec3 place, float seconds);

// Shows the pointing hand at `at`, tilted to point down-left at it.
void showHand(SceneObject* hand, Vec3 at);
void hideHand(SceneObject* hand);

}  // namespace level_parts
}  // namespace kc
