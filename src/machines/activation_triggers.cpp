#include "src/machines/activation_triggers.h"

#include "engine/physics/collider.h"

void ActivationTrigger::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().compareTag("Player")) activate();
}

void ShipGroundObject::activate() {
  if (Ground) Ground->setActive(true);
  // Its own box collider goes off, so the zone cannot fire again.
  if (auto* zone = gameObject().getComponent<eng::BoxCollider>()) zone->setEnabled(false);
}
