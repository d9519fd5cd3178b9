#pragma once
// One policy for a reference the content must set (an object, a component, a
// sound): when it is missing, the step that needs it stops there instead of
// crashing, and the log names the component and the field. A step that runs
// every frame or physics step tries again each time; the line is written once
// per component and field.
//
//   if (!required(spray, *this, "spray")) return;

#include <string>

namespace kc {

class Component;
class SceneObject;

// True when `ref` is set; otherwise logs (once per component and field) and returns false.
bool required(const void* ref, Component& owner, const char* field);
// An object counts as missing once it is destroyed, too.
bool required(const SceneObject* ref, Component& owner, const char* field);

// The words the log uses when `what` of `who` is missing: `field "spray"` of
// `level3 on "Level"`, or `argument obj` of `ExtensionMethods.moveTo`.
std::string missingReferenceText(const std::string& who, const std::string& what);

}  // namespace kc
