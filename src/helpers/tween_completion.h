#pragma once
// The optional completion a tween shortcut adds to its request, and the hand-over.

#include <optional>
#include <string>

#include "platform/tween/tween_request.h"

namespace kc::ExtensionMethods::detail {

// Who gets the completion handler, by name, with an optional integer parameter.
struct Completion {
  bool given = false;
  SceneObject* receiver = nullptr;
  const std::string* name = nullptr;
  std::optional<int> param;
};
inline Completion noCompletion() { return {}; }
inline Completion completion(SceneObject* receiver, const std::string& name) {
  return {true, receiver, &name, std::nullopt};
}
inline Completion completion(SceneObject* receiver, const std::string& name, int param) {
  return {true, receiver, &name, param};
}

// Adds the completion and hands the request over; a missing receiver is
// logged as argument ScriptRef of `op`, and then nothing is handed over.
void handOver(const char* op, TweenRequest r, const Completion& done);

}  // namespace kc::ExtensionMethods::detail
