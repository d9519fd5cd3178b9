#include "helpers/argument_checks.h"

#include "platform/app/log.h"
#include "platform/scene/required_ref.h"

namespace kc::ExtensionMethods::detail {

bool given(const SceneObject* o, const char* op, const char* arg) {
  if (o && !o->destroyed()) return true;
  logError(
      missingReferenceText(std::string("ExtensionMethods.") + op, std::string("argument ") + arg));
  return false;
}

void missingPart(const SceneObject& o, const char* op, const char* what) {
  logError(std::string("ExtensionMethods.") + op + ": \"" + o.name() + "\" has no " + what);
}

void failed(const char* op, const std::string& why) {
  logError(std::string("ExtensionMethods.") + op + ": " + why);
}

void outOfRange(const char* op, const char* arg, std::size_t needed, std::size_t have) {
  logError(std::string("ExtensionMethods.") + op + ": index out of range: " + arg + " holds " +
           std::to_string(have) + " elements, " + std::to_string(needed) + " needed");
}

}  // namespace kc::ExtensionMethods::detail
