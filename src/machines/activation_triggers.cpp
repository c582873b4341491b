/*
 * Switches scenery on in response to the vehicle. ActivationTrigger filters trigger entries by tag
 * and hands over to the member's activate(), which shows objects, enables components or starts
 * tweens through small helpers that skip missing objects. ParticleActive stands apart: it polls a
 * button each frame instead of waiting for a zone.
 */
#include "src/machines/activation_triggers.h"

#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "src/level/health.h"
#include "src/machines/texture_scrollers.h"

namespace {

void show(eng::GameObject* o) {
  if (o) o->setActive(true);
}

// Switches a component of `o` on, if it has one.
template <class T>
void enable(eng::GameObject* o) {
  if (auto* c = o ? o->getComponent<T>() : nullptr) c->setEnabled(true);
}

void hideOwnMesh(eng::GameObject& zone) {
  if (auto* mesh = zone.getComponent<eng::MeshRenderer>()) mesh->setEnabled(false);
}

}  // namespace

void ActivationTrigger::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().compareTag("Player")) activate();
}

void ShipGroundObject::activate() {
  show(Ground);
  // Its own box collider goes off, so the zone cannot fire again.
  if (auto* zone = gameObject().getComponent<eng::BoxCollider>()) zone->setEnabled(false);
}

void FillConcrete::activate() {
  hideOwnMesh(gameObject());
  show(concrete);
}

void NewBridgeGround::activate() {
  show(Ground);
  hideOwnMesh(gameObject());
}

PlayerEnterMeshActivate::PlayerEnterMeshActivate() { method("CalltoMesh", &PlayerEnterMeshActivate::CalltoMesh); }

void PlayerEnterMeshActivate::activate() { show(roadanim); }

// The invoke in activate() names the method by this string, so the two must match.
RoadActiveAnim::RoadActiveAnim() { method("Calltoroad", &RoadActiveAnim::Calltoroad); }

void RoadActiveAnim::activate() {
  // The removal is delayed so that the zone is still there for its animation and for the call due
  // at 0.2 s; kGoneAfter has to stay larger than kShowAfter.
  eng::destroy(&gameObject(), kGoneAfter);
  enable<eng::AnimationPlayer>(&gameObject());
  invoke("Calltoroad", kShowAfter);
}

void RoadActiveAnim::Calltoroad() { show(roadanim); }

void GateOpener::activate() {
  // Pairs each leaf with its own target z, and a leaf that is not set does not hold back the
  // other.
  for (auto [leaf, z] : {std::pair{gate1, z1_}, std::pair{gate2, z2_}})
    if (leaf) eng::tween::moveTo(leaf, {.z = z, .delay = kDelay, .ease = eng::Ease::linear, .isLocal = true});
}

PlayerAsphaltActive::PlayerAsphaltActive() { method("AsphaltActive", &PlayerAsphaltActive::AsphaltActive); }

void PlayerAsphaltActive::activate() {
  // At 0.01 s the tilt is practically a jump, not a visible turn.
  if (truckbody) eng::tween::rotateTo(truckbody, {.x = kTiltDegrees, .time = 0.01f, .ease = eng::Ease::linear, .isLocal = true});
  hideOwnMesh(gameObject());
  enable<eng::AnimationPlayer>(asphaltscaleanim);
  enable<SandScaleanim>(Asphalt1);
  enable<offsetrenderAnim>(Asphalt1);
  show(Asphalt2);
}

ParticleActive::ParticleActive() { method("Calltoparticles", &ParticleActive::Calltoparticles); }

void ParticleActive::Update() {
  // This runs on every frame the button is held, but the called method only sets the same object
  // active, so repeats change nothing.
  if (gasbuttion && gasbuttion->held()) invoke("Calltoparticles", kDelay);
}

void ParticleActive::Calltoparticles() { show(particleeffect); }
