/*
 * Plays a fixed digging routine from a table of steps. Start hides the bucket loads and runs the
 * first row; from then on run() turns one joint, does the row's extra work and invokes the next
 * row by name after its delay. The extras move each load along: a pile is hidden as the bucket's
 * load appears, and later the truck's load appears as the bucket's is removed.
 */
#include "src/machines/excavator.h"

#include <string>

#include "engine/anim/tween.h"
#include "src/machines/load_truck.h"
#include "src/machines/switches.h"

using machines::show;

namespace {

using J = Maintruckanim::Joint;
using X = Maintruckanim::Extra;

// The truck whose bed gets the loads: the loading truck, else the one that drives off loaded.
TruckLoading* loadedTruck() {
  // Looked up at each load step rather than kept from Start, so the truck that is live at that
  // moment gets the load.
  if (LoadTruck* t = LoadTruck::instance.get().get()) return t;
  return TruckInelements::instance.get().get();
}

}  // namespace

const std::array<Maintruckanim::Step, 25>& Maintruckanim::chain() {
  // A row gives its name, joint, target angle, next row, seconds until that row, and then any
  // extra with its pile number. Moveto, for example, turns the boom to 21 degrees and calls
  // MoveFrm 1 s later. A short delay makes moves overlap: Rotateidle1 hands on after 0.25 s, while
  // the bucket is still turning.
  static const std::array<Step, 25> steps{{
      {"Moveto", J::Boom, 21, "MoveFrm", 1},
      {"MoveFrm", J::Boom, -17, "Rotate", 1, X::Scoop, 1},
      {"Rotate", J::Stick, -70, "Rotateidle", 1},
      {"Rotateidle", J::Bucket, -50, "Rotateidle1", 1, X::Dump},
      {"Rotateidle1", J::Bucket, 0, "Moveto1", 0.25f},
      {"Moveto1", J::Stick, -20.1f, "MoveFrm1", 1, X::Load, 1},
      {"MoveFrm1", J::Boom, -11, "Body", 0.5f},
      {"Body", J::Body, 30, "Moveto2", 1},
      {"Moveto2", J::Boom, 12, "MoveFrm2", 1},
      {"MoveFrm2", J::Boom, -17, "Body1", 1, X::Scoop, 2},
      {"Body1", J::Body, 0, "Movetotruck", 1},
      {"Movetotruck", J::Stick, -70.1f, "Rotateidle2", 1},
      {"Rotateidle2", J::Bucket, -50, "Rotateidle3", 0.5f, X::Dump},
      {"Rotateidle3", J::Bucket, 0, "Movetotruck2", 0.25f},
      {"Movetotruck2", J::Stick, -20.1f, "Moveto3", 0.5f, X::Load, 2},
      {"Moveto3", J::Boom, -11, "Body2", 0.5f},
      {"Body2", J::Body, -30, "MoveFrm3", 0.5f},
      {"MoveFrm3", J::Boom, 15, "MoveFrm4", 1.5f},
      {"MoveFrm4", J::Boom, -11, "Body3", 0.5f, X::Scoop, 3},
      {"Body3", J::Body, 0, "Movetotruck3", 0.5f},
      {"Movetotruck3", J::Stick, -70.1f, "Rotateidle4", 0.5f},
      {"Rotateidle4", J::Bucket, -50, "Rotateidle5", 0.5f, X::Dump},
      {"Rotateidle5", J::Bucket, 0, "Movetotruck4", 0.25f},
      {"Movetotruck4", J::Stick, -30.1f, "MoveFrm5", 0.5f, X::Load, 3},
      {"MoveFrm5", J::Boom, 0, nullptr, 0},
  }};
  return steps;
}

Maintruckanim::Maintruckanim() {
  // The lambda holds a reference to its row, which stays valid because the table is static.
  for (const Step& s : chain()) method(s.method, [this, &s] { run(s); });
  method("DisableEffect", &Maintruckanim::DisableEffect);
}

void Maintruckanim::Start() {
  for (eng::GameObject* o : {ground1, ground2, ground3}) show(o, false);
  // The first row has no extra, so the piles found below are not needed until MoveFrm, a second
  // later.
  run(chain()[0]);
  Destroyground1 = eng::GameObject::find("ground_pile 1");
  Destroyground2 = eng::GameObject::find("ground_pile 2");
  Destroyground3 = eng::GameObject::find("ground_pile 3");
}

void Maintruckanim::DisableEffect() { show(Effct, false); }

eng::GameObject* Maintruckanim::joint(Joint j) const {
  switch (j) {
    case J::Boom: return lever1;
    case J::Stick: return truckanim;
    case J::Bucket: return ladleanim;
    case J::Body: return bodyrotate;
  }
  return nullptr;
}

eng::GameObject* Maintruckanim::bucketLoad(int n) const { return n == 1 ? ground1 : n == 2 ? ground2 : ground3; }

eng::GameObject* Maintruckanim::pile(int n) const {
  return n == 1 ? Destroyground1 : n == 2 ? Destroyground2 : Destroyground3;
}

void Maintruckanim::turn(const Step& s) {
  eng::GameObject* o = joint(s.joint);
  if (!o) return;
  // Targets are absolute local angles, not increments: Body goes to 30 and Body1 returns to 0. The
  // body turns about y, the other joints about x.
  eng::TweenArgs a{.ease = eng::Ease::easeInOutSine, .isLocal = true};
  (s.joint == J::Body ? a.y : a.x) = s.target;
  eng::tween::rotateTo(o, a);
}

// One step, its parts in the order the chain relies on.
void Maintruckanim::run(const Step& s) {
  auto scheduleNext = [&] {
    // A null next ends the chain, as in the last row, MoveFrm5.
    if (s.next) invoke(s.next, s.delay);
  };
  switch (s.extra) {
    case X::None:
      turn(s);
      scheduleNext();
      break;
    case X::Scoop:  // the pile goes into the bucket
      turn(s);
      show(pile(s.pile), false);
      show(bucketLoad(s.pile), true);
      scheduleNext();
      break;
    case X::Dump:  // the bucket tips over the bed in a cloud of dust
      turn(s);
      scheduleNext();
      show(Effct, true);
      // The dust is switched off on its own timer, apart from the chain's delays.
      invoke("DisableEffect", kEffectSeconds);
      break;
    case X::Load: {  // the bed's load shows as the bucket's goes
      // The table scoops each pile once, so the bucket's load can be destroyed instead of hidden
      // for reuse.
      if (eng::GameObject* inBucket = bucketLoad(s.pile)) eng::destroy(inBucket, kLoadLeavesSeconds);
      if (TruckLoading* truck = loadedTruck()) show(truck->load(s.pile), true);
      turn(s);
      scheduleNext();
      break;
    }
  }
}
