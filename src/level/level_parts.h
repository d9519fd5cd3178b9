#pragma once
// Small switches the level flips on its tools, buttons and the girl's parts.
// A step first checks the references it needs with required()
// (platform/scene/required_ref.h): one the content left unset stops the step
// and is logged once. What a step reaches past those (a tool's child, a part
// of the girl's art) may be absent; a switch passes over a null object or one
// without the component.

#include <cstddef>
#include <vector>

#include "platform/math/vec.h"

namespace kc {

class SceneObject;

namespace level_parts {

void setBoxCollider(SceneObject* o, bool on);
void setCircleCollider(SceneObject* o, bool on);
void setPulse(SceneObject* o, bool on);        // the object's ScaleHelper2
void setStop(SceneObject* o, bool stop);       // isStop of the object's level3DragTool
void setSpriteShown(SceneObject* o, bool on);  // the object's SpriteRenderer
void setSpriteMask(SceneObject* o, bool on);
void setActive(SceneObject* o, bool on);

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
