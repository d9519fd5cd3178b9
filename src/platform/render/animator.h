#pragma once
// The least an animator needs here: it can be switched on and off and asked to
// play a named state from its beginning. States are simple looping motions.
//   "idle"    no motion
//   "bounce"  a small scale bob
//   "wiggle"  a small wobble about z
// The motion is applied on top of the values the object had when it began,
// and those values come back when the motion ends or the animator is switched off.

#include <string>

#include "platform/math/quat.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class Animator : public Component {
 public:
  std::string state;  // current state name
  float time = 0;     // seconds into the state
  static void describe(TypeBuilder<Animator>& t);
  void play(const std::string& stateName, int layer = 0, float normalisedTime = 0);
  void playState(const std::string& stateName) { play(stateName); }  // callable by name
  void onFrame() override;
  void onDisabled() override;

  static constexpr float kBouncePeriod = 0.8f, kBounceAmount = 0.04f;
  static constexpr float kWigglePeriod = 0.6f, kWiggleDegrees = 5.0f;

 private:
  bool moves() const { return state == "bounce" || state == "wiggle"; }
  void restore();
  bool holding_ = false;  // the rest values below are captured and the motion is applied
  Vec3 restScale_{1, 1, 1};
  Quat restRotation_{};
};

}  // namespace kc
