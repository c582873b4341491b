// A machine's sound on the site: its engine note follows the vehicle controller's rpm and
// throttle on the same object (or idles, and revs with the hydraulics or its wheels' speed, on a
// machine without one), its tyres roar and crunch with their ground speed and the ground under them, its
// hydraulics whine while its joints move, it beeps in reverse, and it thuds on hard contacts.
// Farther from the listener (the main camera) it is quieter.
#pragma once

#include <vector>

#include "engine/audio/machine_voice.h"
#include "engine/core/component.h"

namespace eng {

class VehicleController;
class WheelCollider;

// What the ground under a tyre is made of, on the ground's object (or a parent of its collider).
// Ground without one counts as `kDefaultGravel`.
class TyreSurface : public Component {
 public:
  static constexpr float kDefaultGravel = 0.7f;
  float gravel = 1;  // 0 smooth asphalt .. 1 loose gravel
};

class MachineSound : public Behaviour {
 public:
  MachineTone tone;
  // The parts the hydraulics move (arm, boom, bucket, hook): the whine follows how fast they
  // turn and travel. Children of the machine, so that they live as long as it does.
  std::vector<GameObject*> joints;
  float hearingRange = 90;  // metres from the listener where the machine falls silent

  // What the machine sent to the mixer last frame.
  const MachineState& state() const { return state_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnCollisionEnter(Collision& c) override;

 private:
  struct JointPose {
    Quat rotation;
    Vec3 position;
  };
  float hydraulicWork(float dt);
  void tyres(MachineState& s) const;
  float distanceGain() const;

  int voice_ = 0;
  MachineState state_;
  std::vector<JointPose> lastPoses_;
  std::vector<WheelCollider*> wheels_;
};

}  // namespace eng
