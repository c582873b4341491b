/*
 * Simulates particles on the CPU and supplies the preset looks. Each Update() moves and ages the
 * live particles, removes the expired ones and, while playing, turns the emission rate into whole
 * new particles. Bursts from emit() go through the same spawn(), so both obey one cap, and both
 * scale with the renderer's particle share.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {

ParticleSettings ParticleEffect::preset(ParticlePreset p) {
  ParticleSettings s;
  switch (p) {
    case ParticlePreset::Dust:
      s.rate = 24, s.lifetime = 1.6f, s.speed = 0.8f, s.spread = 0.9f, s.gravity = {0, 0.15f, 0}, s.drag = 1.2f;
      s.startSize = 0.35f, s.endSize = 1.8f;
      s.startColor = Color::hex(0xa88f6c, 0.55f), s.endColor = Color::hex(0xb8a283, 0);
      break;
    case ParticlePreset::Smoke:
      s.rate = 16, s.lifetime = 2.4f, s.speed = 1.6f, s.spread = 0.25f, s.gravity = {0, 0.4f, 0}, s.drag = 0.8f;
      s.startSize = 0.25f, s.endSize = 2.2f;
      s.startColor = Color::hex(0x3a3a3a, 0.6f), s.endColor = Color::hex(0x8a8a8a, 0);
      break;
    case ParticlePreset::Sparks:
      s.rate = 60, s.lifetime = 0.45f, s.speed = 6, s.spread = 0.8f, s.gravity = {0, -9.8f, 0}, s.drag = 0.3f;
      s.startSize = 0.09f, s.endSize = 0.03f;
      s.startColor = Color::hex(0xffe08a), s.endColor = Color::hex(0xff5010, 0);
      s.additive = true;
      break;
  }
  return s;
}

float ParticleEffect::random01() {
  // Unsigned overflow wraps, as the generator needs. The top 24 bits are kept: the low ones are
  // the least random, and 24 bits fit a float exactly, so the result stays below 1.
  seed_ = seed_ * 1664525u + 1013904223u;
  return float(seed_ >> 8) / float(1u << 24);
}

namespace {
// The quality level's share of every effect's particles (all of them without a renderer).
float particleShare() {
  Renderer* r = World::exists() ? World::current().findModule<Renderer>() : nullptr;
  return r ? std::clamp(r->settings.particleShare, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

// At least one, so a small burst still shows: 1 at a share of 0.25 would round to 0.
void ParticleEffect::emit(int count) { spawn(std::max(1, int(std::lround(float(count) * particleShare())))); }

void ParticleEffect::spawn(int count) {
  // Zero means not seeded yet. Mixing in the id gives effects different sequences.
  if (seed_ == 0) seed_ = uint32_t(id()) * 2654435761u + 1;
  Vec3 origin = transform().position();
  Quat rot = transform().rotation();
  // Particles over the cap are dropped, not queued: 200 at a share of 0.5 allows 100.
  int cap = std::max(1, int(float(settings.maxParticles) * particleShare()));
  for (int i = 0; i < count && int(particles_.size()) < cap; ++i) {
    // A direction in a cone around the emitter's up, as wide as `spread`.
    float a = random01() * 2 * kPi, r = std::sqrt(random01()) * settings.spread;
    // The square root above spreads directions evenly over the disc instead of crowding them at
    // the centre.
    Vec3 dir = (rot * Vec3{std::cos(a) * r, 1, std::sin(a) * r}).normalized();
    Particle p;
    p.position = origin;
    p.velocity = dir * (settings.speed * (0.6f + 0.8f * random01()));
    p.life = settings.lifetime * (0.7f + 0.6f * random01());
    particles_.push_back(p);
  }
}

void ParticleEffect::OnEnable() {
  if (playOnEnable) playing_ = true;
  World::current().module<Renderer>().add(this);
}

void ParticleEffect::OnDisable() {
  if (auto* r = World::current().findModule<Renderer>()) r->remove(this);
}

void ParticleEffect::Update() {
  float dt = Time::deltaTime();
  // Clamped at 0, or a long frame with strong drag would reverse the velocity.
  float keep = std::max(0.0f, 1 - settings.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + settings.gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  // At 24 a second and 60 frames a second each frame adds 0.4, so the third reaches 1.2, spawns
  // one and keeps 0.2.
  carry_ += settings.rate * particleShare() * dt;
  int n = int(carry_);
  carry_ -= float(n);
  spawn(n);
}

}  // namespace eng
