#include "platform/scene/required_ref.h"

#include <algorithm>

#include "platform/app/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kc {

std::string missingReferenceText(const std::string& who, const std::string& what) {
  return who + ": " + what + " is not set (no live object or part); the step that needs it stops";
}

bool required(const void* ref, Component& owner, const char* field) {
  if (ref) return true;
  auto& told = owner.missingTold_;
  if (std::find(told.begin(), told.end(), field) != told.end()) return false;
  told.emplace_back(field);
  logError(missingReferenceText(owner.typeName() + " on \"" + owner.object().name() + "\"",
                                std::string("field \"") + field + "\""));
  return false;
}

bool required(const SceneObject* ref, Component& owner, const char* field) {
  return required(ref && !ref->destroyed() ? static_cast<const void*>(ref) : nullptr, owner, field);
}

}  // namespace kc
