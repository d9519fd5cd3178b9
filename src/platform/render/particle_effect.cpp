#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/app/app_services.h"
#include "platform/math/angles.h"
#include "platform/scene/scene_graph.h"

namespace kc {

namespace {

// FNV-1a: the same name gives the same particles on every run.
unsigned hashName(const std::string& s) {
  unsigned h = 2166136261u;
  for (unsigned char ch : s) h = (h ^ ch) * 16777619u;
  return h ? h : 1u;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// What an effect may ask for. Far beyond any sparkle the game has, and small
// enough that a frame's work stays bounded (tiny cycles, huge counts) and
// every number stays well inside what the drawing turns into pixels.
constexpr int kMaxBurst = static_cast<int>(ParticleEffect::kMaxParticles);
constexpr float kMaxRate = 1000;     // particles per second
constexpr float kMinCycle = 0.01f;   // seconds
constexpr float kMaxSeconds = 3600;  // a play's duration, a particle's life
constexpr float kMaxSpeed = 100;     // world units per second (and per second squared)
constexpr float kMaxSize = 100;      // world units
constexpr float kMaxAngle = 360;     // degrees
constexpr float kMaxSpin = 3600;     // degrees per second

std::string checkDuration(const float& d) {
  if (d == 0 || (d >= kMinCycle && d <= kMaxSeconds)) return {};
  return "expected seconds, 0 (no end) or from " + numberText(kMinCycle) + " to " +
         numberText(kMaxSeconds) + ", not " + numberText(d);
}

std::string checkColour(const Color& c) {
  for (float v : {c.r, c.g, c.b, c.a})
    if (!(v >= 0 && v <= 1)) return "expected colour channels from 0 to 1, not " + numberText(v);
  return {};
}
}  // namespace

void ParticleEffect::describe(TypeBuilder<ParticleEffect>& t) {
  t.field("sprite", &ParticleEffect::sprite)
      .field("burst", &ParticleEffect::burst, within(0, kMaxBurst, "particles"))
      .field("rate", &ParticleEffect::rate, within(0.0f, kMaxRate, "particles per second"))
      .field("duration", &ParticleEffect::duration, checkDuration)
      .field("loop", &ParticleEffect::loop)
      .field("playOnStart", &ParticleEffect::playOnStart)
      .field("lifetime", &ParticleEffect::lifetime, within(0.0f, kMaxSeconds, "seconds"))
      .field("speed", &ParticleEffect::speed,
             within(-kMaxSpeed, kMaxSpeed, "world units per second"))
      .field("spread", &ParticleEffect::spread, within(0.0f, kMaxAngle, "degrees"))
      .field("direction", &ParticleEffect::direction, within(-kMaxAngle, kMaxAngle, "degrees"))
      .field("gravity", &ParticleEffect::gravity,
             within(-kMaxSpeed, kMaxSpeed, "world units per second squared"))
      .field("startSize", &ParticleEffect::startSize, within(0.0f, kMaxSize, "world units"))
      .field("endSize", &ParticleEffect::endSize, within(0.0f, kMaxSize, "world units"))
      .field("growIn", &ParticleEffect::growIn, within(0.0f, kMaxSeconds, "seconds"))
      .field("startColor", &ParticleEffect::startColor, checkColour)
      .field("endColor", &ParticleEffect::endColor, checkColour)
      .field("spin", &ParticleEffect::spin, within(-kMaxSpin, kMaxSpin, "degrees per second"))
      .field("order", &ParticleEffect::order)
      .op("play", &ParticleEffect::play)
      .op("stop", &ParticleEffect::stop);
}

void ParticleEffect::onCreated() {
  rng_ = hashName(object().name());
  seeded_ = true;
}

void ParticleEffect::onEnabled() {
  Drawable::onEnabled();
  if (playOnStart) play();
}

void ParticleEffect::onDisabled() {
  Drawable::onDisabled();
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
  if (auto& app = scene().service<AppServices>(); app.tracing())
    app.trace("effect", object().path());
}

void ParticleEffect::stop() { playing_ = false; }

bool ParticleEffect::isPlaying() const { return playing_; }

void ParticleEffect::emit(int count) {
  if (count <= 0) return;
  Vec3 at = object().position();
  // The effect points where its object points.
  float base = direction + object().euler().z;
  for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
    float angle = (base + (random01() - 0.5f) * spread) * kDegToRad;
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
  float dt = scene().clock().delta;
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
  // No frame emits more than the effect can hold, whatever its numbers (code
  // may set them past what a scene file may).
  constexpr float kRoom = static_cast<float>(kMaxParticles);
  if (rate > 0) {
    emitCarry_ = std::min(emitCarry_ + rate * dt, kRoom);
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    emit(n);
  }
  if (duration <= 0) {
    if (!loop) playing_ = false;
    return;
  }
  if (loop) {
    // Each new cycle starts with its burst. The cycles a frame owes are
    // counted, not stepped through: a tiny duration owes billions.
    if (playTime_ >= duration) {
      float cycles = std::floor(playTime_ / duration);
      playTime_ = std::fmod(playTime_, duration);
      int bursts = cycles < kRoom ? static_cast<int>(cycles) : static_cast<int>(kMaxParticles);
      for (int i = 0; i < bursts && particles_.size() < kMaxParticles; ++i) emit(burst);
    }
  } else if (playTime_ >= duration) {
    playing_ = false;
  }
}

float ParticleEffect::sizeOf(const Particle& p) const {
  float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
  float size = lerp(startSize, endSize, t);
  if (growIn > 0 && p.age < growIn) size *= p.age / growIn;
  return size;
}

Color ParticleEffect::colorOf(const Particle& p) const {
  float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
  return {lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t),
          lerp(startColor.b, endColor.b, t), lerp(startColor.a, endColor.a, t)};
}

}  // namespace kc
