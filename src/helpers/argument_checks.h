#pragma once
// Checks shared by the helpers: each one logs what is missing, naming the
// operation, so a caller error shows up in the log instead of a crash. The
// line goes to `log`, the log of the engine the call works in (logOf).

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/scene/scene_object.h"

namespace kc::ExtensionMethods::detail {

// The log of the engine of the first live object among a call's arguments. A
// call given no live object has no engine to tell: its lines go straight to
// SDL's log.
const Log& logOf(std::initializer_list<const SceneObject*> objects);
const Log& logOf(const std::vector<SceneObject*>& objects);

// True when `o` is a live object; otherwise logs that argument `arg` of `op` is missing.
bool given(const Log& log, const SceneObject* o, const char* op, const char* arg);

// Logs that `o` lacks the part `what` (e.g. "an image") that `op` needs.
void missingPart(const SceneObject& o, const char* op, const char* what);

// Logs that `op` stopped, and why.
void failed(const Log& log, const char* op, const std::string& why);

// Logs that `op` had to write `needed` elements into `arg`, which holds only `have`.
void outOfRange(const Log& log, const char* op, const char* arg, std::size_t needed,
                std::size_t have);

// The component of kind T on `o`, or null after logging that it is missing.
template <class T>
T* part(const SceneObject& o, const char* op, const char* what) {
  T* t = o.get<T>();
  if (!t) missingPart(o, op, what);
  return t;
}

}  // namespace kc::ExtensionMethods::detail
