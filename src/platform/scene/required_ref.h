#pragma once
// One policy for a reference the content must set (an object, a component, a
// sound, a child of an object, a part an object must carry): when it is
// missing, the step that needs it stops there instead of crashing, and the log
// names the component and the field (or the object and the part). A step that
// runs every frame or physics step tries again each time; the line is written
// once per component and field, or per object and part.
//
//   if (!required(spray, *this, "spray")) return;
//   SceneObject* mist = requiredChild(spray, 0, *this, "spray");
//   auto* mistEffect =
//       requiredChildPart<ParticleEffect>(spray, 0, "ParticleEffect", *this, "spray");
//   auto* drops =
//       requiredPart<SpriteRenderer>(waterDrops, "SpriteRenderer", *this, "waterDrops");

#include <string>

#include "platform/scene/scene_object.h"

namespace kc {

class Component;

// True when `ref` is set; otherwise logs (once per component and field) and returns false.
bool required(const void* ref, Component& owner, const char* field);
// An object counts as missing once it is destroyed, too.
bool required(const SceneObject* ref, Component& owner, const char* field);

// Child `index` of the object in `field`; null (logged once, as `field "spray"
// child 0`) when the field is unset or the object has no such child.
SceneObject* requiredChild(SceneObject* parent, int index, Component& owner, const char* field);

// True when `part` is there; otherwise logs once for the object `o` (a live
// object that lacks the part `type`) and returns false. A null `o` is not
// logged here: the reference to it is checked with required().
bool requiredOn(const void* part, SceneObject* o, const char* type);

// The part T of the object in `field`; null, logged once, when the field is
// unset or the object lacks it.
template <class T>
T* requiredPart(SceneObject* o, const char* type, Component& owner, const char* field) {
  if (!required(o, owner, field)) return nullptr;
  T* part = o->get<T>();
  return requiredOn(part, o, type) ? part : nullptr;
}

// The part T of child `index` of the object in `field`; null, logged once,
// when the field is unset, the object has no such child or the child lacks it.
template <class T>
T* requiredChildPart(SceneObject* parent, int index, const char* type, Component& owner,
                     const char* field) {
  SceneObject* child = requiredChild(parent, index, owner, field);
  T* part = child ? child->get<T>() : nullptr;
  return requiredOn(part, child, type) ? part : nullptr;
}

// The words the log uses when `what` of `who` is missing: `field "spray"` of
// `level3 on "Level"`, or `argument obj` of `ExtensionMethods.moveTo`.
std::string missingReferenceText(const std::string& who, const std::string& what);

}  // namespace kc
