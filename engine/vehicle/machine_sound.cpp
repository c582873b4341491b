/*
 * Measures a machine's motion each frame and sends it to the mixer as one MachineState. LateUpdate
 * reads the hydraulics and tyres first, because the engine's rpm and load may be derived from
 * them, then adds the distance gain. The voice taken in OnEnable is given back in OnDisable.
 * Collisions bypass this state and play a separate impact at the same distance gain.
 */
#include "engine/vehicle/machine_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

namespace {
constexpr float kFullTyreSpeed = 15;      // m/s at which the tyres are at their loudest
constexpr float kFullJointSpeed = 35;     // degrees a second of a joint at full whine
constexpr float kFullJointTravel = 1.5f;  // metres a second of a sliding joint at full whine
constexpr float kNear = 15;               // metres within which a machine is at full loudness
constexpr float kImpactSpeed = 1.5f;      // m/s below which a contact makes no thud
}  // namespace

void MachineSound::OnEnable() {
  voice_ = Audio::addMachine(tone);
  wheels_ = gameObject().getComponentsInChildren<WheelCollider>(true);
  // Seeding with the present poses keeps movement made while disabled out of the first frame's
  // whine.
  lastPoses_.clear();
  for (GameObject* j : joints) lastPoses_.push_back({j->transform().localRotation(), j->transform().localPosition()});
}

void MachineSound::OnDisable() {
  Audio::removeMachine(voice_);
  voice_ = 0;
}

void MachineSound::LateUpdate() {
  MachineState s;
  s.hydraulic = hydraulicWork(Time::deltaTime());
  tyres(s);
  if (auto* vc = gameObject().getComponent<VehicleController>()) {
    const VehicleTuning& t = vc->tuning();
    // Idle maps to 0 and maxRpm to 1; the floor of 1 prevents division by zero when the two are
    // equal.
    s.rpm = (vc->rpm() - t.idleRpm) / std::max(1.0f, t.maxRpm - t.idleRpm);
    s.load = std::max(vc->throttle(), 0.6f * s.hydraulic);
    s.reversing = vc->isReversing();
  } else {
    // Without the controller's engine: it revs as the hydraulics take power or the wheels roll.
    float work = std::max(s.hydraulic, s.tyreSpeed);
    s.rpm = 0.1f + 0.5f * work;
    s.load = 0.8f * work;
  }
  s.gain = distanceGain();
  state_ = s;
  Audio::setMachine(voice_, s);
}

float MachineSound::hydraulicWork(float dt) {
  float work = 0;
  // Poses pair with joints by index; a joint added after OnEnable has no pose and is skipped until
  // the next enable.
  for (size_t i = 0; i < joints.size() && i < lastPoses_.size(); ++i) {
    Transform& t = joints[i]->transform();
    JointPose now{t.localRotation(), t.localPosition()};
    // A zero step would divide by zero, so it counts as no work, yet the pose is still stored.
    if (dt > 0) {
      float turning = angleBetween(lastPoses_[i].rotation, now.rotation) / dt / kFullJointSpeed;
      float travel = (now.position - lastPoses_[i].position).length() / dt / kFullJointTravel;
      // The fastest joint sets the level, not the sum: 17.5 degrees a second gives 0.5.
      work = std::max({work, turning, travel});
    }
    lastPoses_[i] = now;
  }
  return clamp01(work);
}

void MachineSound::tyres(MachineState& s) const {
  float speed = 0, gravel = 0;
  int grounded = 0;
  for (WheelCollider* w : wheels_) {
    WheelHit hit;
    if (!w->isActiveAndEnabled() || !w->getGroundHit(hit)) continue;
    ++grounded;
    speed += std::fabs(hit.forwardSpeed) + std::fabs(hit.sidewaysSlip);
    const TyreSurface* surface = nullptr;
    // Climbs from the collider's object to the nearest TyreSurface; with no collider or none
    // found, the default gravel counts.
    for (GameObject* o = hit.collider ? &hit.collider->gameObject() : nullptr; o && !surface; o = o->parent())
      surface = o->getComponent<TyreSurface>();
    gravel += surface ? surface->gravel : TyreSurface::kDefaultGravel;
  }
  // With no wheel on the ground the tyre fields keep their defaults, and the averages below never
  // divide by zero.
  if (!grounded) return;
  s.tyreSpeed = speed / float(grounded) / kFullTyreSpeed;
  s.gravel = gravel / float(grounded);
}

float MachineSound::distanceGain() const {
  Camera* listener = Camera::main();
  if (!listener) return 1;
  float d = (listener->transform().position() - transform().position()).length();
  // Fades over the last quarter of the range: with 90 metres it is 1 up to 67.5, 0.5 at 78.75 and
  // 0 at 90.
  float fade = clamp01((hearingRange - d) / (0.25f * hearingRange));
  return std::min(1.0f, kNear / std::max(d, 1.0f)) * fade;
}

void MachineSound::OnCollisionEnter(Collision& c) {
  float speed = c.relativeVelocity.length();
  // A 6 m/s contact plays at 0.5 before distance, and 12 m/s or more at 1.
  if (speed > kImpactSpeed) Audio::playImpact(clamp01(speed / 12) * distanceGain());
}

}  // namespace eng
