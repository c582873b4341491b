/*
 * A press of the park button sets off a chain of timed steps, each scheduling the next by the name
 * registered in the constructor, until the finish scene loads. The ship's approach runs beside the
 * chain: Parkbtn() enables the mover, which then steps towards its target every frame. The chain
 * goes by time alone and does not check that the ship has arrived.
 */
#include "src/machines/ship_sequence.h"

#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/machines/switches.h"

using machines::show;

Shipparkbtnaction::Shipparkbtnaction() {
  method("Parkbtn", &Shipparkbtnaction::Parkbtn);
  method("Calltotruck", &Shipparkbtnaction::Calltotruck);
  method("calltoCamera", &Shipparkbtnaction::calltoCamera);
  method("Continer", &Shipparkbtnaction::Continer);
  method("Calltofinish", &Shipparkbtnaction::Calltofinish);
}

void Shipparkbtnaction::Parkbtn() {
  machines::setDrag(player, kHeldDrag);
  machines::enable<Shipmovement>(shipmovemet, true);
  show(controls, false);
  show(maincam, true);
  show(vorncam, false);
  machines::retire(finishtag);
  show(parkbtn, false);
  invoke("Calltotruck", 11);
}

void Shipparkbtnaction::Calltotruck() {
  // Playback is switched off before the tween takes over the truck's position.
  machines::enable<eng::AnimationPlayer>(truckanim, false);
  if (truckanim)
    eng::tween::moveTo(truckanim, {.x = 27, .y = 1, .z = 90, .ease = eng::Ease::easeInOutSine, .isLocal = true});
  invoke("calltoCamera", 0.15f);
}

void Shipparkbtnaction::calltoCamera() {
  show(vorncam, true);
  invoke("Continer", 1.35f);
}

void Shipparkbtnaction::Continer() {
  show(truckincontiner, false);
  show(shipcontiner, true);
  machines::enable<eng::AnimationPlayer>(shipmovemet, true);
  invoke("Calltofinish", 2);
}

void Shipparkbtnaction::Calltofinish() { eng::loadScene(scenes::Finish); }

eng::Vec3 moveTowards(eng::Vec3 from, eng::Vec3 to, float maxStep) {
  eng::Vec3 d = to - from;
  float distance = d.length();
  // Within one step it lands on `to` without overshooting. Otherwise, 10 units away with a step of
  // 4, the offset is scaled by 0.4.
  if (distance <= maxStep || distance == 0) return to;
  return from + d * (maxStep / distance);
}

void Shipmovement::Start() {
  eng::GameObject* t = eng::GameObject::find("Target");
  target = t ? &t->transform() : nullptr;
}

void Shipmovement::Update() {
  if (!target) return;
  transform().setPosition(moveTowards(transform().position(), target->position(), speed * eng::Time::deltaTime()));
}
