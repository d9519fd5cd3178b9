/*
 * Drives particle effects through play(), stop() and measured stretches of frame time, and checks
 * how many particles live, where they are and how they look. Two clocks run side by side: the
 * duration limits how long an effect emits, the lifetime how long a particle stays, so isPlaying()
 * and the particle count are checked apart. The last tests cover values out of range, which a
 * scene file may not hold but code may set.
 */
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/content_error.h"
#include "render_fixture.h"

namespace kc::test {
namespace {

// Puts the effect at (1, 2, 0) and runs one frame, so that playOnStart has taken effect on return.
// The fields follow a comma in the JSON, so they must name at least one field and not end in a
// comma. The reference belongs to the scene in h and must not outlive it.
ParticleEffect& effectIn(Harness& h, const std::string& fields, const std::string& name = "Fx") {
  h.openText(renderScene(placed(name, 1, 2, 0, R"({"type": "ParticleEffect", )" + fields + "}")));
  h.frames(1);
  return *h.engine().findAny(name)->get<ParticleEffect>();
}

TEST(ParticleEffect, BurstEmitsAtTheObjectAndEachParticleLivesItsLifetime) {
  Harness h;
  ParticleEffect& fx = effectIn(h, R"("burst": 7, "lifetime": 0.5, "duration": 0.2)");
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(fx.particles().empty());

  fx.play();
  EXPECT_TRUE(fx.isPlaying());
  ASSERT_EQ(fx.particles().size(), 7u);
  for (auto& p : fx.particles()) {
    EXPECT_EQ(p.pos, (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(p.age, 0);
  }
  // Past the duration of 0.2 s but not the lifetime of 0.5 s: emission is over and the particles
  // remain.
  h.seconds(0.25);
  EXPECT_FALSE(fx.isPlaying());  // the play lasted its duration
  EXPECT_EQ(fx.particles().size(), 7u);
  h.seconds(0.2);  // 0.45 s old
  EXPECT_EQ(fx.particles().size(), 7u);
  h.seconds(0.1);  // past 0.5 s
  EXPECT_TRUE(fx.particles().empty());
}

TEST(ParticleEffect, ParticlesStayInTheWorldWhenTheObjectMoves) {
  Harness h;
  ParticleEffect& fx = effectIn(h, R"("burst": 4, "speed": 0)");
  fx.play();
  h.frames(1);
  fx.object().setPosition({50, 50, 0});
  h.frames(3);
  for (auto& p : fx.particles()) EXPECT_EQ(p.pos, (Vec3{1, 2, 0}));
  // A new play emits where the object is now; the old ones stay.
  h.seconds(1);
  // More than a second has passed since the first burst, and its particles are gone by now: the
  // loop below expects all that are left at the new place.
  fx.play();
  for (auto& p : fx.particles()) EXPECT_EQ(p.pos, (Vec3{50, 50, 0}));
}

TEST(ParticleEffect, MotionFollowsSpeedDirectionAndGravity) {
  Harness h;
  ParticleEffect& fx = effectIn(
      h, R"("burst": 5, "speed": 2, "spread": 0, "direction": 0, "gravity": 10, "lifetime": 2)");
  fx.play();
  h.frames(30);
  for (auto& p : fx.particles()) {
    // 30 frames are 0.5 s. At 60% of speed 2 a particle gets 0.5 * 0.6 * 2 = 0.6 units along x,
    // less a tenth for leeway; at full speed it gets 1. Gravity alone sets vel.y, -10 * 0.5 = -5,
    // because spread and direction are 0.
    EXPECT_GT(p.pos.x, 1 + 0.5f * 0.6f * 2 * 0.9f);  // moved along +x at 60% to 100% of the speed
    EXPECT_LT(p.pos.x, 1 + 0.5f * 2 + 1e-3f);
    EXPECT_LT(p.pos.y, 2 - 0.5f);  // fell under gravity
    EXPECT_NEAR(p.vel.y, -10 * 0.5f, 1e-3);
  }
}

TEST(ParticleEffect, ContinuousEmissionLoopAndStop) {
  Harness h;
  ParticleEffect& fx = effectIn(h, R"("burst": 0, "rate": 30, "duration": 1, "lifetime": 5)");
  fx.play();
  h.seconds(0.5);
  // 30 per second for 0.5 s make 15, give or take one at the frame's edge. The lifetime of 5 s
  // keeps old ones from leaving the count.
  EXPECT_NEAR(static_cast<double>(fx.particles().size()), 15, 1);
  h.seconds(1);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_NEAR(static_cast<double>(fx.particles().size()), 30, 1);

  Harness h2;
  ParticleEffect& looped =
      effectIn(h2, R"("burst": 5, "duration": 0.5, "loop": true, "lifetime": 5)");
  looped.play();
  h2.seconds(1.1);  // cycles begin at 0, 0.5 and 1.0
  EXPECT_EQ(looped.particles().size(), 15u);
  EXPECT_TRUE(looped.isPlaying());
  looped.stop();
  EXPECT_FALSE(looped.isPlaying());
  h2.seconds(1);
  EXPECT_EQ(looped.particles().size(), 15u);  // stopped emitting; the live ones go on
}

TEST(ParticleEffect, PlayingAgainWhileRunningKeepsItRunning) {
  Harness h;
  ParticleEffect& fx = effectIn(h, R"("burst": 3, "duration": 1, "loop": true, "lifetime": 5)");
  fx.play();
  h.frames(5);
  fx.play();
  EXPECT_EQ(fx.particles().size(), 3u);
  // Five frames and 0.95 s make about 1.03 s since the first play, just past the cycle of 1 s. Had
  // the second play restarted the clock, there would still be 3.
  h.seconds(0.95);  // the next cycle counts from the first play
  EXPECT_EQ(fx.particles().size(), 6u);
  fx.stop();
  fx.play();  // stopped: starts over with a new burst
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(fx.particles().size(), 9u);
}

TEST(ParticleEffect, AOneShotPlayedAgainWhileRunningBurstsAgainAndTheFirstBurstFliesOn) {
  Harness h;
  ParticleEffect& fx = effectIn(h, R"("burst": 3, "duration": 1, "speed": 0)");
  fx.play();
  h.frames(5);
  fx.object().setPosition({4, 4, 0});
  fx.play();
  EXPECT_TRUE(fx.isPlaying());
  ASSERT_EQ(fx.particles().size(), 6u);
  // New particles go behind the old ones, so indices 0 to 2 are the first burst.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fx.particles()[i].pos, (Vec3{1, 2, 0}));
    EXPECT_GT(fx.particles()[i].age, 0);
  }
  for (std::size_t i = 3; i < 6; ++i) {
    EXPECT_EQ(fx.particles()[i].pos, (Vec3{4, 4, 0}));
    EXPECT_FLOAT_EQ(fx.particles()[i].age, 0);
  }
  // The first play would have ended by now, at about 1.03 s, so the effect still runs only because
  // the second play started the duration afresh.
  h.seconds(0.95);  // the second play lasts its own duration
  EXPECT_TRUE(fx.isPlaying());
  h.seconds(0.1);
  EXPECT_FALSE(fx.isPlaying());
}

TEST(ParticleEffect, PlayOnStartAndSwitchingOff) {
  Harness h;
  ParticleEffect& fx = effectIn(h, R"("burst": 6, "playOnStart": true, "loop": true)");
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(fx.particles().size(), 6u);
  // Unlike stop(), which lets live particles go on, deactivating the object removes them.
  // Activating it starts the effect again because of playOnStart.
  fx.object().setActive(false);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(fx.particles().empty());
  fx.object().setActive(true);
  EXPECT_TRUE(fx.isPlaying());
}

TEST(ParticleEffect, SizeAndColourChangeOverLife) {
  Harness h;
  ParticleEffect& fx = effectIn(h, R"("burst": 1, "lifetime": 1, "startSize": 1, "endSize": 0,
      "startColor": [1, 1, 1, 1], "endColor": [0, 0, 0, 0])");
  fx.play();
  h.seconds(0.5);
  ASSERT_EQ(fx.particles().size(), 1u);
  const auto& p = fx.particles()[0];
  // Halfway through its life a particle is halfway between start and end values. The tolerance of
  // 0.02 covers one frame, 1/60 s.
  EXPECT_NEAR(fx.sizeOf(p), 0.5, 0.02);
  EXPECT_NEAR(fx.colorOf(p).a, 0.5, 0.02);
  EXPECT_NEAR(fx.colorOf(p).r, 0.5, 0.02);
}

TEST(ParticleEffect, SameNameGivesTheSameParticles) {
  auto run = [](const std::string& name) {
    Harness h;
    ParticleEffect& fx = effectIn(h, R"("burst": 10, "gravity": 1)", name);
    fx.play();
    h.frames(20);
    // Returns a copy, which is needed because the effect is destroyed with h.
    return fx.particles();
  };
  auto a = run("Sparkle"), b = run("Sparkle"), c = run("Other");
  ASSERT_EQ(a.size(), b.size());
  bool allSame = true, anyDifferent = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    allSame = allSame && a[i].pos == b[i].pos && a[i].angle == b[i].angle;
    anyDifferent = anyDifferent || !(a[i].pos == c[i].pos);
  }
  EXPECT_TRUE(allSame);
  EXPECT_TRUE(anyDifferent);
}

TEST(ParticleEffect, PlayAndStopAreCallableByName) {
  Harness h;
  ParticleEffect& fx = effectIn(h, R"("burst": 2, "loop": true)");
  EXPECT_EQ(h.engine().callByName(fx.object(), "play"), 1);
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(h.engine().callByName(fx.object(), "stop"), 1);
  EXPECT_FALSE(fx.isPlaying());
}

// Numbers no effect needs are refused as the scene loads, naming the place:
// a looping effect with a tiny cycle would owe billions of bursts a frame.
TEST(ParticleEffect, AFileAskingForMoreThanAnEffectCanDoIsRefused) {
  struct Case {
    const char* fields;
    const char* field;
    const char* what;
  };
  const Case cases[] = {
      {R"("duration": 1e-30, "loop": true)", "duration", "expected seconds, 0 (no end) or from"},
      {R"("duration": 1e-8, "loop": true)", "duration", "not 1e-08"},
      {R"("duration": -1)", "duration", "expected seconds"},
      {R"("duration": 1e30)", "duration", "expected seconds"},
      {R"("rate": 1e30)", "rate", "expected particles per second from 0 to 1000"},
      {R"("rate": -5)", "rate", "not -5"},
      {R"("burst": 2000000000)", "burst", "expected particles from 0 to 2000"},
      {R"("lifetime": 1e30)", "lifetime", "expected seconds from 0 to 3600"},
      {R"("speed": 3e38)", "speed", "expected world units per second"},
      {R"("gravity": -1e20)", "gravity", "world units per second squared"},
      {R"("spread": 1e9)", "spread", "expected degrees from 0 to 360"},
      {R"("direction": -1e9)", "direction", "expected degrees"},
      {R"("startSize": 1e38)", "startSize", "expected world units from 0 to 100"},
      {R"("endSize": -1)", "endSize", "expected world units"},
      {R"("spin": 1e38)", "spin", "expected degrees per second"},
      {R"("startColor": [1, 1, 1e30, 1])", "startColor", "expected colour channels from 0 to 1"},
      {R"("endColor": [1, 1, 1, -0.5])", "endColor", "not -0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Harness h;
    // Stays in place if nothing is thrown, so a failure shows that the scene loaded.
    std::string message = "(loaded)";
    try {
      // In the burst case the key appears twice, and the later value has to be the one checked, as
      // 3 is within range.
      h.openText(renderScene(placed(
                     "Fx", 0, 0, 0,
                     R"({"type": "ParticleEffect", "burst": 3, )" + std::string(c.fields) + "}")),
                 "bad");
    } catch (const ContentError& e) {
      message = e.what();
    }
    std::string place =
        "<bad>: object \"Fx\": field \"ParticleEffect." + std::string(c.field) + "\": ";
    // rfind from position 0 matches only at the start, so the message must begin with the place.
    EXPECT_EQ(message.rfind(place, 0), 0u) << message;
    EXPECT_NE(message.find(c.what), std::string::npos) << message;
  }
}

// Code may set what a file may not: a frame still does a bounded amount of
// work and the effect never holds more than it can.
TEST(ParticleEffect, ATinyCycleOrAHugeRateSetInCodeStillEndsEveryFrame) {
  Harness h;
  ParticleEffect& fx = effectIn(h, R"("burst": 5, "duration": 0.5, "loop": true, "lifetime": 5)");
  // Set after loading, so the file's range check does not see it.
  fx.duration = 1e-30f;
  fx.play();
  h.frames(3);
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(fx.particles().size(), ParticleEffect::kMaxParticles);

  Harness h2;
  ParticleEffect& pouring = effectIn(h2, R"("burst": 0, "duration": 0, "loop": true)");
  // At 60 frames a second this asks for about 5e36 particles a frame, more than a 64-bit integer
  // holds, so the count has to be limited before it is converted.
  pouring.rate = 3e38f;
  pouring.play();
  h2.frames(3);
  EXPECT_EQ(pouring.particles().size(), ParticleEffect::kMaxParticles);
}

}  // namespace
}  // namespace kc::test
