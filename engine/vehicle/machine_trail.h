// What a driven machine leaves behind it: dust off its rearmost wheels on loose ground, exhaust
// from its stack that thickens and puffs with the throttle, dark marks where a tyre slides that
// fade away, and a puff of grit with a few sparks where it hits something hard. Looks only: it
// reads the wheels and the controller and changes nothing the physics sees.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace eng {

class ParticleEffect;
class WheelCollider;
struct Material;

class MachineTrail : public Behaviour {
 public:
  // The exhaust's mouth in the body's frame; with none set, the top of a child named "Stack" (or "Exhaust").
  Vec3 exhaust{};
  bool hasExhaust = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(Collision& c) override;

  // How much dust a grounded wheel throws: none on smooth ground or when slow, up to 1 on loose
  // ground at speed.
  static float dustAmount(float groundSpeed, float gravel);

 private:
  struct Mark {
    GameObject* object = nullptr;
    Material* material = nullptr;
    float age = 1e9f;
  };
  void skid(WheelCollider* w, const Vec3& point, float dt);
  void fadeMarks(float dt);

  std::vector<WheelCollider*> rear_;   // the rearmost wheel each side
  std::vector<ParticleEffect*> dust_;  // one per rear wheel, at its contact
  std::vector<float> sinceMark_;       // metres slid since each rear wheel's last mark
  ParticleEffect* smoke_ = nullptr;
  ParticleEffect* hit_ = nullptr;
  ParticleEffect* sparks_ = nullptr;
  std::vector<Mark> marks_;
  size_t nextMark_ = 0;
  float lastThrottle_ = 0;
};

}  // namespace eng
