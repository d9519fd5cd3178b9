#pragma once
// A simple particle system: a burst of `burst` particles on play and/or a
// continuous emission of `rate` per second while playing.

#include <vector>

#include "platform/render/draw_registry.h"
#include "platform/render/sprite_asset.h"

namespace kc {

class ParticleEffect : public Drawable {
 public:
  ParticleEffect() : Drawable(DrawSource::Particles) {}
  SpriteRef sprite = nullptr;
  int burst = 12;         // particles emitted at once by play()
  float rate = 0;         // particles per second while playing (0: burst only)
  float duration = 0.6f;  // seconds an emitting play lasts (loop: forever)
  bool loop = false;
  bool playOnStart = false;
  float lifetime = 0.8f;
  float speed = 2.5f;                       // world units per second
  float spread = 360.0f;                    // degrees around `direction`
  float direction = 90.0f;                  // degrees, 0 = +x
  float gravity = 0.0f;                     // world units per second squared, downwards
  float startSize = 0.3f, endSize = 0.05f;  // world units
  // Seconds over which a new particle grows from nothing to its size: a
  // burst starts as one point, and at full size its first frame would be
  // every particle stacked into one blob.
  float growIn = 0;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  float spin = 0;  // degrees per second
  int order = 50;

  static void describe(TypeBuilder<ParticleEffect>& t);

  // Starts an emission with its burst, also over one still playing, unless
  // the effect loops and is already running.
  void play();
  void stop();  // stops emitting; live particles fade out
  bool isPlaying() const;

  struct Particle {
    Vec3 pos;
    Vec3 vel;
    float age, life, angle;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  // Size and colour of a particle at its age.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;

  static constexpr std::size_t kMaxParticles = 2000;

 private:
  void emit(int count);
  float random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool seeded_ = false;
  float playTime_ = 0, emitCarry_ = 0;
  unsigned rng_ = 12345;
};

}  // namespace kc
