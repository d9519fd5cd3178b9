// Animator states and the reward sparkle.

#include "helpers/argument_checks.h"
#include "helpers/extension_methods.h"
#include "platform/engine/engine.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"

namespace kc::ExtensionMethods {
namespace {

using detail::given;
using detail::part;

// The result tells the list overload whether to go on: false means obj or its animator was missing
// and has already been logged.
bool enableAnimation(SceneObject* obj, bool mode) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "EnableAnimation", "obj")) return false;
  Animator* animator = part<Animator>(*obj, "EnableAnimation", "animator");
  if (!animator) return false;
  animator->setEnabled(mode);
  return true;
}

}  // namespace

void Play(SceneObject* obj, const std::string& StateName, bool Visible) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "Play", "obj")) return;
  // Set before the animator lookup, so an object without an animator still takes the Visible flag.
  obj->setActive(Visible);
  Animator* animator = part<Animator>(*obj, "Play", "animator");
  if (!animator) return;
  // Turns the animator back on if EnableAnimation(obj, false) left it off.
  animator->setEnabled(true);
  animator->play(StateName, 0, 0.0f);
}

void EnableAnimation(SceneObject* obj, bool mode) { enableAnimation(obj, mode); }

void EnableAnimation(const std::vector<SceneObject*>& obj, bool mode) {
  // Stops at the first element that fails: with {a, null, c}, a is switched, null is logged and c
  // keeps its state.
  for (SceneObject* o : obj)
    if (!enableAnimation(o, mode)) return;
}

void PlayRewardParticle(SceneObject* obj) {
  const Log& log = detail::logOf({obj});
  constexpr const char* op = "PlayRewardParticle";
  if (!given(log, obj, op, "obj")) return;
  SceneObject* reward = obj->engine().find("Reward Particle");
  if (!reward) {
    detail::failed(log, op, "no active scene object named \"Reward Particle\"");
    return;
  }
  // The move comes before the effect lookup, so a reward object lacking a particle effect is still
  // moved, then logged.
  reward->setPosition(obj->position());
  if (ParticleEffect* effect = part<ParticleEffect>(*reward, op, "particle effect")) effect->play();
}

}  // namespace kc::ExtensionMethods
