/*
 * Runs two shared meters and the triggers around them. Hits drain one, which fails the level at
 * zero; pickups fill the other, which loads the finish scene after a short delay. Every failure
 * here goes through failLevel with its own reason.
 */
#include "src/level/health.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "src/flow/scene_names.h"
#include "src/level/fail_reason.h"

void playerHealthbar::Start() { Health = MaxHealth; }

// Health may drop below zero, which Update treats as empty; a hit with zero damage still raises
// the count.
void playerHealthbar::hit(HitBy by, float damage) {
  Health = Health - damage;
  HealthHits& h = Hits.ref();
  ++h.count;
  h.last = by;
}

void playerHealthbar::Update() {
  if (HealthBar) HealthBar->fillAmount = Health / MaxHealth;
  if (Health <= 0) failLevel(FailReason::Wrecked);
}

playerHealthbarNew::playerHealthbarNew() { method("CalltoFinish", &playerHealthbarNew::CalltoFinish); }

void playerHealthbarNew::Update() {
  if (HealthBar) HealthBar->fillAmount = Health;
  // The flag allows one delayed call, although the meter stays full for the 1.5 seconds of
  // waiting.
  if (Health >= 1 && !finishing_) {
    finishing_ = true;
    invoke("CalltoFinish", 1.5f);
  }
}

void playerHealthbarNew::CalltoFinish() {
  eng::logInfo("finishheare...");
  // The meter is static and outlives the scene, so left full it would finish the next level that
  // shows it.
  Health = 0;
  finishing_ = false;
  eng::loadScene(scenes::Finish);
}

void Helthbarfull::OnTriggerEnter(eng::Collider& other) {
  // A pickup already marked for destruction can still be touched, and must not count twice.
  if (!other.gameObject().compareTag("Player") || gameObject().destroyPending()) return;
  eng::logInfo("healthup...");
  // 32-bit on purpose: ten tenths make 1.0000001, which is full.
  playerHealthbarNew::Health = playerHealthbarNew::Health + 0.1f;
  eng::destroy(&gameObject());
}

void Playerfail::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().compareTag("Player")) failLevel(FailReason::OffRoad);
}

SandScaleanim::SandScaleanim() {
  method("Calltofalse", &SandScaleanim::Calltofalse);
  method("CalltoFail", &SandScaleanim::CalltoFail);
}

void SandScaleanim::Start() { invoke("Calltofalse", kShownSeconds); }

void SandScaleanim::Calltofalse() {
  // Only the renderer goes off; the object stays active for the second delayed call.
  if (auto* r = gameObject().getComponent<eng::MeshRenderer>()) r->setEnabled(false);
  invoke("CalltoFail", kFailAfter);
}

void SandScaleanim::CalltoFail() { failLevel(FailReason::MixSet); }
