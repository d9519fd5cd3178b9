// Animator states and the reward sparkle.

#include "helpers_fixture.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"

namespace kc::helpers_test {
namespace {

using HelperAnimation = HelpersTest;

// Calls Play, EnableAnimation and PlayRewardParticle and reads back the flags, state and position
// they leave. No frame is run here, so each result has to be in place as soon as the call returns.
// The failure cases open a LogCapture before the failing calls, count the errors and check which
// steps were already done when the helper gave up.
TEST_F(HelperAnimation, PlaySetsTheFlagSwitchesTheAnimatorOnAndStartsTheState) {
  SceneObject* obj = object("obj");
  Animator* animator = obj->add<Animator>();
  // Off, in another state and at time 3: switching on, the new state and the return to 0 each show
  // as a change made by Play.
  animator->setEnabled(false);
  animator->state = "wiggle";
  animator->time = 3;
  EM::Play(obj, "bounce", true);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->state, "bounce");
  EXPECT_EQ(animator->time, 0.0f);

  // Switching the object off does not keep Play from changing the animator's state.
  EM::Play(obj, "idle", false);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(animator->state, "idle");
}

TEST_F(HelperAnimation, EnableAnimationSwitchesEachAnimatorAndLogsOneThatIsMissing) {
  SceneObject* a = object("a");
  SceneObject* b = object("b");
  SceneObject* bare = object("bare");
  a->add<Animator>();
  b->add<Animator>();
  EM::EnableAnimation(std::vector<SceneObject*>{a, b}, false);
  EXPECT_FALSE(a->get<Animator>()->enabled());
  EXPECT_FALSE(b->get<Animator>()->enabled());
  EM::EnableAnimation(a, true);
  EXPECT_TRUE(a->get<Animator>()->enabled());

  LogCapture log(h->log());
  EM::Play(bare, "bounce", false);
  EXPECT_EQ(log.errors(), 1);
  EXPECT_TRUE(log.contains("animator"));
  EXPECT_FALSE(bare->activeSelf());  // set before the animator was looked for
}

TEST_F(HelperAnimation, PlayRewardParticleMovesTheEffectOntoTheObjectAndPlaysIt) {
  // PlayRewardParticle is given only the target, so it has to find the effect's object by this
  // name.
  SceneObject* reward = object("Reward Particle", {0, 0, 0});
  ParticleEffect* effect = reward->add<ParticleEffect>();
  effect->loop = true;
  SceneObject* obj = object("obj", {2, 3, 0});
  EM::PlayRewardParticle(obj);
  EXPECT_EQ(reward->position(), (Vec3{2, 3, 0}));
  EXPECT_TRUE(effect->isPlaying());
}

TEST_F(HelperAnimation, PlayRewardParticleFailures) {
  SceneObject* obj = object("obj", {2, 3, 0});
  LogCapture log(h->log());
  EM::PlayRewardParticle(obj);  // nothing named so
  EXPECT_EQ(log.errors(), 1);
  EXPECT_TRUE(log.contains("Reward Particle"));

  SceneObject* reward = object("Reward Particle", {0, 0, 0});  // without an effect
  EM::PlayRewardParticle(obj);
  // The capture counts on from the first failure, so 2 means one new error.
  EXPECT_EQ(log.errors(), 2);
  EXPECT_TRUE(log.contains("particle effect"));
  EXPECT_EQ(reward->position(), (Vec3{2, 3, 0}));  // moved before the effect was needed
}

}  // namespace
}  // namespace kc::helpers_test
