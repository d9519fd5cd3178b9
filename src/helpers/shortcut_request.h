#pragma once
// The one request a tween shortcut hands over, and its optional completion.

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

// A request on `target` with no delay, world placement and the given curve
// (none: the facility's default for the kind).
TweenRequest shortcut(SceneObject& target, TweenKind kind, Vec3 end, float time,
                      std::optional<EaseType> ease, LoopType loop);

// Adds the completion and hands the request over; a missing receiver is
// logged as argument ScriptRef of `op`, and then nothing is handed over.
void handOver(const char* op, TweenRequest r, const Completion& done);

}  // namespace kc::ExtensionMethods::detail
