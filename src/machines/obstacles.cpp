#include "src/machines/obstacles.h"

#include "engine/physics/physics.h"
#include "src/level/health.h"

PlayerhitnewObstacles::PlayerhitnewObstacles() { method("CalltoTrigger", &PlayerhitnewObstacles::CalltoTrigger); }

void PlayerhitnewObstacles::OnCollisionEnter(eng::Collision& c) {
  if (!c.gameObject || !c.gameObject->compareTag("Player") || !gameObject().compareTag("Obstacle")) return;
  playerHealthbar::Health = playerHealthbar::Health - kDamage;
  gameObject().setTag("Untagged");
  invoke("CalltoTrigger", kGuardSeconds);
}

void PlayerhitnewObstacles::CalltoTrigger() { gameObject().setTag("Obstacle"); }
