/*
 * Picks a log and words the error lines for helper calls that cannot go on. A caller gets its log
 * from logOf and hands it to given, failed or outOfRange, while missingPart reads the log from its
 * object, which must therefore be live. Stopping is left to the caller, since these functions just
 * report.
 */
#include "helpers/argument_checks.h"

#include "platform/engine/engine.h"
#include "platform/scene/required_ref.h"

namespace kc::ExtensionMethods::detail {

namespace {
bool live(const SceneObject* o) { return o && !o->destroyed(); }

// Has no sink and can be given none: a line written to it goes to SDL's log.
const Log& noEngine() {
  // Static because logOf returns it by reference, so it must outlive the call.
  static const Log none;
  return none;
}
}  // namespace

const Log& logOf(std::initializer_list<const SceneObject*> objects) {
  // Null and destroyed entries are passed over, so {null, b} gives b's log.
  for (const SceneObject* o : objects)
    if (live(o)) return o->engine().log();
  return noEngine();
}

const Log& logOf(const std::vector<SceneObject*>& objects) {
  for (const SceneObject* o : objects)
    if (live(o)) return o->engine().log();
  return noEngine();
}

bool given(const Log& log, const SceneObject* o, const char* op, const char* arg) {
  if (live(o)) return true;
  log.error(
      missingReferenceText(std::string("ExtensionMethods.") + op, std::string("argument ") + arg));
  return false;
}

void missingPart(const SceneObject& o, const char* op, const char* what) {
  o.engine().log().error(std::string("ExtensionMethods.") + op + ": \"" + o.name() + "\" has no " +
                         what);
}

void failed(const Log& log, const char* op, const std::string& why) {
  log.error(std::string("ExtensionMethods.") + op + ": " + why);
}

void outOfRange(const Log& log, const char* op, const char* arg, std::size_t needed,
                std::size_t have) {
  // Three children copied into a two-element obj read "obj holds 2 elements, 3 needed".
  log.error(std::string("ExtensionMethods.") + op + ": index out of range: " + arg + " holds " +
            std::to_string(have) + " elements, " + std::to_string(needed) + " needed");
}

}  // namespace kc::ExtensionMethods::detail
