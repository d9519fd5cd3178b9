#include <algorithm>

#include "platform/render/particle_effect.h"
#include "shell_fixture.h"

namespace kc::test {
namespace {

// What a press lands on: a control by its path, or a bare world point.
struct Target {
  const char* path;
  Vec3 point;
};

struct RepeatedPress {
  const char* scene;
  const char* effect;  // the object whose particle effect answers the press
  Target first, second;
};

// Presses 0.2 s apart: the first press's effect is still playing at the second.
const RepeatedPress kPresses[] = {
    {"MainScene", "PlayParticles", {"Canvas/PlayButton", {}}, {"Canvas/PlayButton", {}}},
    {"girlSelection", "FingerEffect", {nullptr, {6.5f, 3.2f, 0}}, {nullptr, {-6.5f, 3.2f, 0}}},
    {"girlSelection", "ClickEffect", {"Canvas/1", {}}, {"Canvas/1", {}}},
    {"level1", "FingerEffect", {nullptr, {6.5f, 3.2f, 0}}, {nullptr, {-6.5f, 3.2f, 0}}},
    {"level1", "ClickEffect", {"Canvas/0", {}}, {"Canvas/1", {}}},
    {"level3", "FingerEffect", {nullptr, {6.5f, 3.2f, 0}}, {nullptr, {-6.5f, 3.2f, 0}}},
};

// Particles born in the last two frames, where the effect stands now.
bool freshParticles(const ParticleEffect& fx) {
  const Vec3 at = fx.object().position();
  return std::any_of(fx.particles().begin(), fx.particles().end(), [&](const auto& p) {
    return p.age <= 2.5f * Harness::kFrame && distance(p.pos, at) < 0.5f;
  });
}

TEST(RepeatedPresses, EveryPressGetsItsEffectWhileThePreviousOneStillPlays) {
  for (const RepeatedPress& c : kPresses) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.effect);
    ShellHarness s;
    s.h.open(c.scene);
    s.h.seconds(1.1);  // the play button has glided in
    auto* fx = s.at(c.effect).get<ParticleEffect>();
    ASSERT_NE(fx, nullptr);
    auto where = [&](const Target& t) { return t.path ? s.at(t.path).position() : t.point; };

    s.h.tap(where(c.first));
    EXPECT_TRUE(freshParticles(*fx)) << "the first press";
    s.h.seconds(0.2);
    EXPECT_FALSE(freshParticles(*fx));
    s.h.tap(where(c.second));
    EXPECT_TRUE(freshParticles(*fx)) << "the second press";
    EXPECT_EQ(s.h->sceneName(), c.scene);
  }
}

}  // namespace
}  // namespace kc::test
