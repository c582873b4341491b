#include "src/level/bays.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "src/flow/scene_names.h"
#include "src/level/game_manager.h"

namespace {

void setDrag(eng::GameObject* o, float drag) {
  if (!o) return;
  if (auto* body = o->getComponent<eng::Rigidbody>()) body->drag = drag;
}

void show(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

// ---- the sensor bookkeeping ----

void ParkingBay::OnTriggerStay(eng::Collider& other) {
  if (logsStays()) eng::logInfo("TriggerEnter");
  if (other.gameObject().compareTag("Front")) Fronttrigger = true;
  if (other.gameObject().compareTag("Back")) Backtrigger = true;
  // Judged on every report, whichever collider sent it. When both sensors are newly in, Front's
  // report sets one flag and runs notBothInside; Back's report then sets the other and runs
  // bothInside.
  if (Fronttrigger && Backtrigger)
    bothInside();
  else
    notBothInside();
}

// Clears the flags only; the reactions run from stay reports alone.
void ParkingBay::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject().compareTag("Front")) Fronttrigger = false;
  if (other.gameObject().compareTag("Back")) Backtrigger = false;
}

// ---- what a driver half in a bay is told ----

const char* parkingHint(bool frontIn, const eng::Transform& bay, eng::Vec2 size, const eng::Transform& vehicle) {
  // The bay's long axis, and where the vehicle stands and points across it.
  bool alongZ = size.y >= size.x;
  eng::Vec3 local = bay.inverseTransformPoint(vehicle.position());
  eng::Vec3 heading = bay.inverseTransformDirection(vehicle.forward());
  float across = alongZ ? local.x : local.z, halfWidth = (alongZ ? size.x : size.y) / 2;
  float lengthwise = std::fabs(alongZ ? heading.z : heading.x) / std::hypot(heading.x, heading.z);
  constexpr float kAskew = 0.9f;  // about 25 degrees off the bay's line
  const char* goOn = frontIn ? kDriveInText : kBackInText;
  if (lengthwise >= kAskew && std::fabs(across) <= halfWidth * 0.6f) return goOn;
  // Aim at the bay's centre line a few metres on along the way the vehicle goes in, and steer
  // towards the side of the vehicle that point lies on: forwards the nose turns that way,
  // backing the tail swings that way.
  constexpr float kAimAhead = 6;
  eng::Vec3 axis = alongZ ? eng::Vec3{0, 0, 1} : eng::Vec3{1, 0, 0};
  eng::Vec3 travel = frontIn ? heading : -heading;
  if (dot(axis, travel) < 0) axis = -axis;
  eng::Vec3 onLine = alongZ ? eng::Vec3{0, 0, local.z} : eng::Vec3{local.x, 0, 0};
  eng::Vec3 aim = onLine + axis * kAimAhead - eng::Vec3{local.x, 0, local.z};
  eng::Vec3 right = bay.inverseTransformDirection(vehicle.right());
  float side = dot(aim, right) / aim.length();
  constexpr float kOnCourse = 0.08f;  // under 5 degrees: it already heads for the line
  if (std::fabs(side) < kOnCourse) return goOn;
  return side > 0 ? kSteerRightText : kSteerLeftText;
}

// ---- what a driver beside a bay is told ----

namespace {

constexpr float kBesideMetres = 6;   // out to the side of the bay's lines, about a lane and a half
constexpr float kBeforeMetres = 10;  // the middle of a truck whose nose is a few metres from the mouth
constexpr float kBeyondMetres = 5;   // past the closed end

eng::Vec3 flat(eng::Vec3 v) {
  v.y = 0;
  float l = v.length();
  return l > 1e-4f ? v / l : eng::Vec3{0, 0, 1};
}

}  // namespace

bool besideBay(const eng::Transform& bay, eng::Vec2 size, const eng::Transform& vehicle) {
  eng::Vec3 p = bay.inverseTransformPoint(vehicle.position());
  float halfWidth = size.x / 2, half = size.y / 2;
  return std::fabs(p.x) <= halfWidth + kBesideMetres && p.z >= -half - kBeforeMetres && p.z <= half + kBeyondMetres;
}

const char* approachHint(const eng::Transform& bay, eng::Vec2 size, const eng::Transform& vehicle) {
  if (!besideBay(bay, size, vehicle)) return nullptr;
  eng::Vec3 p = bay.inverseTransformPoint(vehicle.position());
  eng::Vec3 heading = flat(bay.inverseTransformDirection(vehicle.forward()));
  float halfWidth = size.x / 2, half = size.y / 2;
  // Before the open end and about across from it: the way in is straight on, or straight back.
  if (p.z < -half + 0.5f && std::fabs(p.x) <= halfWidth + 1.5f) {
    if (heading.z > 0.5f) {
      const char* lineUp = parkingHint(true, bay, size, vehicle);
      return lineUp == kDriveInText ? kDriveStraightInText : lineUp;
    }
    if (heading.z < -0.5f) return kEntranceBehindText;
  }
  // Behind the closed end the way to the entrance runs through the bay's own end wall.
  if (p.z > half - 1 && std::fabs(p.x) <= halfWidth + 1) return kGoRoundText;
  // Elsewhere: where a spot a few metres before the mouth lies from the cab.
  eng::Vec3 to = eng::Vec3{0, 0, -half - 4} - eng::Vec3{p.x, 0, p.z};
  eng::Vec3 right = flat(bay.inverseTransformDirection(vehicle.right()));
  float angle = std::atan2(dot(to, right), dot(to, heading)) * 180 / float(M_PI);
  if (std::fabs(angle) <= 45) return kEntranceAheadText;
  if (std::fabs(angle) >= 135) return kEntranceBehindText;
  return angle > 0 ? kEntranceRightText : kEntranceLeftText;
}

// ---- the bays ----

// Asked again on every later stay report until the scene is replaced; the load is idempotent.
void FinishTag::bothInside() { eng::loadScene(scenes::Finish); }

concreteParkingtag::concreteParkingtag() { method("CalltoActivate", &concreteParkingtag::CalltoActivate); }

void concreteParkingtag::bothInside() {
  setDrag(truck, 100);  // the truck stands while it pours
  show(particleeffect, true);
  show(controls, false);
  if (!handingOver_) {
    handingOver_ = true;
    pourBegan_ = eng::Time::time();
    invoke("CalltoActivate", kPourSeconds);
  }
}

float concreteParkingtag::pourShare() const {
  if (!handingOver_) return 0;
  return std::clamp(float(eng::Time::time() - pourBegan_) / kPourSeconds, 0.0f, 1.0f);
}

void concreteParkingtag::CalltoActivate() {
  setDrag(truck, 0.05f);
  show(particleeffect, false);
  show(controls, true);
  show(parktag, true);
  eng::destroy(&gameObject());
}

ConcreateFinishPark::ConcreateFinishPark() {
  method("Concreteactive", &ConcreateFinishPark::Concreteactive);
  method("CalltoActivate", &ConcreateFinishPark::CalltoActivate);
}

void ConcreateFinishPark::Start() { show(concrete, false); }

void ConcreateFinishPark::bothInside() { eng::loadScene(scenes::Finish); }

void ConcreateFinishPark::Concreteactive() {
  show(concrete, true);
  invoke("CalltoActivate", 16.0f);
}

void ConcreateFinishPark::CalltoActivate() {
  setDrag(truck, 0.05f);
  show(particleeffect, false);
  eng::destroy(&gameObject());
  eng::loadScene(scenes::Finish);
}

void Shipcometag::bothInside() { show(Shipparkbtn, true); }
void Shipcometag::notBothInside() { show(Shipparkbtn, false); }

PipesAniamation::PipesAniamation() { method("FininshLevel", &PipesAniamation::FininshLevel); }

// The vehicle and the crane are each optional: if either is missing, the level still ends on the
// timer. A kinematic body no longer answers to forces, so throttle cannot move it. started_ keeps
// repeated stay reports from scheduling the ending again.
void PipesAniamation::bothInside() {
  GameManager* gm = GameManager::Instance.get();
  if (gm && gm->Myplayer)
    if (auto* body = gm->Myplayer->getComponent<eng::Rigidbody>()) body->setKinematic(true);
  if (CranesAnimation)
    if (auto* player = CranesAnimation->getComponent<eng::AnimationPlayer>()) player->setEnabled(true);
  if (!started_) {
    started_ = true;
    invoke("FininshLevel", 5.0f);
  }
}

void PipesAniamation::FininshLevel() { eng::loadScene(scenes::Finish); }

// ---- finish without sensors ----

finishparkbtn::finishparkbtn() { method("Parkbtn", &finishparkbtn::Parkbtn); }
void finishparkbtn::Parkbtn() { eng::loadScene(scenes::Finish); }

FinishZone::FinishZone(float delay) : delay_(delay) { method("CalltoComplete", &FinishZone::CalltoComplete); }

void FinishZone::OnTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (arrived_) return;
  arrived_ = true;
  reached = eng::Ref<FinishZone>(this);
  invoke("CalltoComplete", delay_);
}

void FinishZone::CalltoComplete() { eng::loadScene(scenes::Finish); }
