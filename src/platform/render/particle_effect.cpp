#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/app/app_services.h"
#include "platform/scene/engine.h"

namespace kc {

namespace {
constexpr float kPi = 3.14159265358979f;

// FNV-1a: the same name gives the same particles on every run.
unsigned hashName(const std::string& s) {
  unsigned h = 2166136261u;
  for (unsigned char ch : s) h = (h ^ ch) * 16777619u;
  return h ? h : 1u;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void ParticleEffect::describe(TypeBuilder<ParticleEffect>& t) {
  t.field("sprite", &ParticleEffect::sprite)
      .field("burst", &ParticleEffect::burst)
      .field("rate", &ParticleEffect::rate)
      .field("duration", &ParticleEffect::duration)
      .field("loop", &ParticleEffect::loop)
      .field("playOnStart", &ParticleEffect::playOnStart)
      .field("lifetime", &ParticleEffect::lifetime)
      .field("speed", &ParticleEffect::speed)
      .field("spread", &ParticleEffect::spread)
      .field("direction", &ParticleEffect::direction)
      .field("gravity", &ParticleEffect::gravity)
      .field("startSize", &ParticleEffect::startSize)
      .field("endSize", &ParticleEffect::endSize)
      .field("startColor", &ParticleEffect::startColor)
      .field("endColor", &ParticleEffect::endColor)
      .field("spin", &ParticleEffect::spin)
      .field("order", &ParticleEffect::order)
      .op("play", &ParticleEffect::play)
      .op("stop", &ParticleEffect::stop);
}

void ParticleEffect::onCreated() {
  rng_ = hashName(object().name());
  seeded_ = true;
}

void ParticleEffect::onEnabled() {
  if (playOnStart) play();
}

void ParticleEffect::onDisabled() {
  // A hidden effect shows nothing when it comes back.
  particles_.clear();
  playing_ = false;
}

float ParticleEffect::random01() {
  // xorshift32
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleEffect::play() {
  // A looping effect is a state: playing it again while it runs keeps it
  // running (the tools play theirs on every step they are in use). A one-shot
  // answers an event: every play starts a new emission with its own burst,
  // and the particles of the one before fly on.
  if (playing_ && loop) return;
  if (!seeded_) onCreated();  // played before its object was ever active
  playing_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
  emit(burst);
  if (engine().app().tracing()) engine().app().trace("effect", object().path());
}

void ParticleEffect::stop() { playing_ = false; }

bool ParticleEffect::isPlaying() const { return playing_; }

void ParticleEffect::emit(int count) {
  if (count <= 0) return;
  Vec3 at = object().position();
  // The effect points where its object points.
  float base = direction + object().euler().z;
  for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
    float angle = (base + (random01() - 0.5f) * spread) * kPi / 180.0f;
    float v = speed * (0.6f + 0.4f * random01());
    Particle p;
    p.pos = at;
    p.vel = {std::cos(angle) * v, std::sin(angle) * v, 0};
    p.age = 0;
    p.life = lifetime;
    p.angle = random01() * 360.0f;
    particles_.push_back(p);
  }
}

void ParticleEffect::onFrame() {
  float dt = engine().deltaTime();
  // Age and move the live particles; the dead ones leave without disturbing the order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) continue;
    p.vel.y -= gravity * dt;
    p.pos += p.vel * dt;
    p.angle += spin * dt;
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  if (!playing_) return;
  playTime_ += dt;
  if (rate > 0) {
    emitCarry_ += rate * dt;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    emit(n);
  }
  if (duration <= 0) {
    if (!loop) playing_ = false;
    return;
  }
  if (loop) {
    // Each new cycle starts with its burst.
    while (playTime_ >= duration) {
      playTime_ -= duration;
      emit(burst);
    }
  } else if (playTime_ >= duration) {
    playing_ = false;
  }
}

float ParticleEffect::sizeOf(const Particle& p) const {
  float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
  return lerp(startSize, endSize, t);
}

Color ParticleEffect::colorOf(const Particle& p) const {
  float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
  return {lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t),
          lerp(startColor.b, endColor.b, t), lerp(startColor.a, endColor.a, t)};
}

}  // namespace kc
