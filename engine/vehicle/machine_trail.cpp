#include "engine/vehicle/machine_trail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/vehicle/machine_sound.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

namespace {
constexpr float kDustSpeed = 1.5f;   // m/s below which a wheel throws no dust
constexpr float kFullDustSpeed = 9;  // m/s at which it throws the most
constexpr float kDustRate = 30;      // particles a second per wheel at the most
constexpr float kSkidSlip = 2.2f;    // m/s of sideways slide that leaves a mark
constexpr float kMarkLength = 0.9f;  // metres of ground one mark covers
constexpr float kMarkLife = 7;       // seconds a mark takes to fade out
constexpr int kMarks = 24;           // marks on the ground at once, the oldest reused
constexpr float kHitSpeed = 2.5f;    // m/s of impact below which nothing shows
constexpr float kSparkSpeed = 5;     // m/s above which a hit also throws sparks

ParticleEffect* emitter(GameObject* body, const char* name, Vec3 local, ParticlePreset preset) {
  GameObject* o = GameObject::create(name, body);
  o->transform().setLocalPosition(local);
  auto* fx = o->addComponent<ParticleEffect>(preset);
  fx->playOnEnable = false;
  fx->stop();  // it was enabled, and so set playing, as it was added
  return fx;
}

float surfaceGravel(const WheelHit& hit) {
  for (GameObject* o = hit.collider ? &hit.collider->gameObject() : nullptr; o; o = o->parent())
    if (auto* s = o->getComponent<TyreSurface>()) return s->gravel;
  return TyreSurface::kDefaultGravel;
}
}  // namespace

float MachineTrail::dustAmount(float groundSpeed, float gravel) {
  float loose = std::clamp((gravel - 0.3f) / 0.7f, 0.0f, 1.0f);
  float fast = std::clamp((std::fabs(groundSpeed) - kDustSpeed) / (kFullDustSpeed - kDustSpeed), 0.0f, 1.0f);
  return loose * (fast > 0 ? 0.4f + 0.6f * fast : 0.0f);
}

void MachineTrail::Start() {
  // The rearmost wheel on each side throws the dust and leaves the marks.
  WheelCollider* back[2] = {nullptr, nullptr};
  for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>(true)) {
    Vec3 at = w->transform().localPosition();
    int side = at.x < 0 ? 0 : 1;
    if (!back[side] || at.z < back[side]->transform().localPosition().z) back[side] = w;
  }
  for (WheelCollider* w : back) {
    if (!w) continue;
    rear_.push_back(w);
    Vec3 at = w->transform().localPosition();
    ParticleEffect* fx =
        emitter(&gameObject(), "WheelDust", {at.x, at.y - w->radius + 0.15f, at.z - w->radius}, ParticlePreset::Dust);
    fx->transform().setLocalEulerAngles({-35, 0, 0});  // up and back, off the tread
    fx->settings.maxParticles = 30;
    fx->settings.startSize = 0.5f;
    fx->settings.endSize = 2.2f;
    dust_.push_back(fx);
    sinceMark_.push_back(0);
  }
  if (!hasExhaust)
    if (Transform* stack = transform().find("Stack") ? transform().find("Stack") : transform().find("Exhaust")) {
      Vec3 top = stack->localPosition() + Vec3{0, 0.5f * stack->localScale().y, 0};
      exhaust = top, hasExhaust = true;
    }
  if (hasExhaust) {
    smoke_ = emitter(&gameObject(), "StackSmoke", exhaust, ParticlePreset::Smoke);
    smoke_->settings.maxParticles = 24;
    smoke_->settings.startSize = 0.2f;
    smoke_->settings.endSize = 1.3f;
    smoke_->settings.lifetime = 1.6f;
    smoke_->play();
  }
  hit_ = emitter(&gameObject(), "HitDust", {}, ParticlePreset::Dust);
  hit_->settings.maxParticles = 24;
  hit_->settings.speed = 2.2f;
  hit_->settings.spread = 1;
  sparks_ = emitter(&gameObject(), "HitSparks", {}, ParticlePreset::Sparks);
  sparks_->settings.maxParticles = 30;
}

void MachineTrail::Update() {
  float dt = Time::deltaTime();
  for (size_t i = 0; i < rear_.size(); ++i) {
    WheelHit hit;
    bool down = rear_[i]->isActiveAndEnabled() && rear_[i]->getGroundHit(hit);
    float amount = down ? dustAmount(std::fabs(hit.forwardSpeed) + std::fabs(hit.sidewaysSlip), surfaceGravel(hit)) : 0;
    dust_[i]->settings.rate = kDustRate * amount;
    if (amount > 0)
      dust_[i]->play();
    else
      dust_[i]->stop();
    if (down && std::fabs(hit.sidewaysSlip) > kSkidSlip) {
      sinceMark_[i] += std::fabs(hit.sidewaysSlip) * dt;
      if (sinceMark_[i] >= kMarkLength * 0.8f) {
        sinceMark_[i] = 0;
        skid(rear_[i], hit.point, dt);
      }
    }
  }
  if (smoke_) {
    // It idles thin and grey; a stab of the throttle sends up a dark puff.
    auto* vc = gameObject().getComponent<VehicleController>();
    float throttle = vc ? std::fabs(vc->throttle()) : 0;
    smoke_->settings.rate = 2 + 12 * throttle;
    smoke_->settings.startColor = Color::hex(0x3a3a3a, 0.35f + 0.35f * throttle);
    if (throttle > 0.6f && lastThrottle_ <= 0.6f) smoke_->emit(6);
    lastThrottle_ = throttle;
  }
  fadeMarks(dt);
}

void MachineTrail::skid(WheelCollider* w, const Vec3& point, float) {
  GameObject* ground = gameObject().parent();
  if (marks_.empty())
    for (int i = 0; i < kMarks; ++i) {
      GameObject* o = GameObject::create("SkidMark", ground);
      auto m = makeMaterial(Color::hex(0x1d1b19, 0));
      m->transparent = true;
      auto* r = o->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Plane), m);
      r->castShadows = false;
      o->setActive(false);
      marks_.push_back({o, m.get()});
    }
  Mark& mk = marks_[nextMark_];
  nextMark_ = (nextMark_ + 1) % marks_.size();
  float yaw = transform().eulerAngles().y;
  mk.object->transform().setPosition(point + Vec3{0, 0.03f, 0});
  mk.object->transform().setLocalEulerAngles({0, yaw, 0});
  mk.object->transform().setLocalScale({std::max(0.3f, w->radius * 0.8f), 1, kMarkLength});
  mk.age = 0;
  mk.object->setActive(true);
}

void MachineTrail::fadeMarks(float dt) {
  for (Mark& m : marks_) {
    if (m.age >= kMarkLife) continue;
    m.age += dt;
    if (m.age >= kMarkLife) {
      m.object->setActive(false);
      continue;
    }
    m.material->color.a = 0.55f * (1 - m.age / kMarkLife);
  }
}

void MachineTrail::OnCollisionEnter(Collision& c) {
  // Settling onto the ground (as at the start) is no hit: only what it runs into from the side.
  float speed = c.relativeVelocity.length();
  if (speed < kHitSpeed || !hit_ || std::fabs(c.normal.y) > 0.7f) return;
  hit_->transform().setPosition(c.point);
  hit_->emit(int(6 + 2 * speed));
  if (speed > kSparkSpeed) {
    sparks_->transform().setPosition(c.point);
    sparks_->emit(int(4 + 2 * speed));
  }
}

}  // namespace eng
