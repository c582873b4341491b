/*
 * The object's tag serves as its armed flag: a player's hit costs health and clears the tag, and a
 * timer restores it.
 */
#include "src/machines/obstacles.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "src/level/health.h"

HitCostsHealth::HitCostsHealth(std::string tag, float guardSeconds) : tag_(std::move(tag)), guard_(guardSeconds) {
  method("CalltoTrigger", &HitCostsHealth::CalltoTrigger);
}

void HitCostsHealth::OnCollisionEnter(eng::Collision& c) {
  // While the object is "Untagged" the last test fails, so further contacts neither cost health
  // nor start another timer.
  if (!c.gameObject || !c.gameObject->compareTag("Player") || !gameObject().compareTag(tag_)) return;
  playerHealthbar::hit(tag_ == "AIcars" ? HitBy::Car : HitBy::Obstacle, kDamage);
  gameObject().setTag("Untagged");
  invoke("CalltoTrigger", guard_);
}

void HitCostsHealth::CalltoTrigger() { gameObject().setTag(tag_); }

WarningScript::WarningScript() { method("Helpbtn", &WarningScript::Helpbtn); }

void WarningScript::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().compareTag("Player") && outhelp) outhelp->setActive(true);
}

void WarningScript::Helpbtn() {
  if (outhelp) outhelp->setActive(false);
}
