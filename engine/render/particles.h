// Billboard particle effects: dust behind wheels, exhaust smoke, sparks on impacts. Particles are
// simulated on game time in world space (they stay where they were emitted as the emitter moves)
// and drawn only while the effect is enabled on an active object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace eng {

enum class ParticlePreset { Dust, Smoke, Sparks };

struct ParticleSettings {
  float rate = 20;            // emitted a second while playing
  float lifetime = 1.5f;      // seconds, each particle 70..130% of it
  float speed = 1;            // metres a second along the emitter's up
  float spread = 0.5f;        // 0: straight up the emitter, 1: anywhere in the upper hemisphere
  Vec3 gravity{0, -1, 0};     // metres a second squared
  float drag = 0.5f;          // share of velocity lost a second
  float startSize = 0.3f, endSize = 1.2f;
  Color startColor, endColor;
  bool additive = false;      // glowing sparks add light; dust and smoke cover what is behind
  int maxParticles = 200;     // alive at once, times the quality level's particle share
};

struct Particle {
  Vec3 position, velocity;
  float age = 0, life = 1;
};

class ParticleEffect : public Behaviour {
 public:
  explicit ParticleEffect(ParticlePreset p = ParticlePreset::Dust) : settings(preset(p)) {}
  static ParticleSettings preset(ParticlePreset p);

  ParticleSettings settings;
  bool playOnEnable = true;

  // Emitting starts and stops; particles already out live on.
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  void clear() { particles_.clear(); }
  // A burst of `count` at once (an impact), times the quality level's particle share.
  void emit(int count);
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float random01();
  void spawn(int count);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float carry_ = 0;  // fraction of a particle owed from the last frame
  uint32_t seed_ = 0;
};

}  // namespace eng
