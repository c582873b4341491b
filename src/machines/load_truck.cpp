/*
 * Two trucks share one parking routine and differ in what follows it. Park() holds the truck,
 * wakes the excavator and starts a timer on the name "CalltoActivate", which each subclass binds
 * to its own method: one loads the finish scene, the other opens a help panel whose button frees
 * the truck. The parking bay starts this through LoadTruck::instance.
 */
#include "src/machines/load_truck.h"

#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/machines/excavator.h"
#include "src/machines/switches.h"

using machines::show;

TruckLoading::TruckLoading() {
  method("Park", &TruckLoading::Park);
  method("Calltominimap", &TruckLoading::Calltominimap);
}

eng::GameObject* TruckLoading::load(int pile) const {
  assert(pile >= 1 && pile <= 3);
  return pile == 1 ? Inground1 : pile == 2 ? Inground2 : Inground3;
}

float TruckLoading::loadedShare() const {
  int in = 0;
  // startUp() hides all three loads, so the share starts at 0; with two of them showing it is 2 /
  // 3.
  for (int pile = 1; pile <= 3; ++pile) in += load(pile)->activeSelf() ? 1 : 0;
  return float(in) / 3;
}

void TruckLoading::startUp() {
  for (eng::GameObject* o : {Inground1, Inground2, Inground3, parkbtn}) show(o, false);
  craneanim = eng::GameObject::find("Crane");
}

void TruckLoading::Park() {
  machines::setDrag(&gameObject(), kHeldDrag);
  machines::enable<Maintruckanim>(craneanim, true);  // starts its chain once, the first time
  show(parkbtn, false);
  eng::GameObject* bay = eng::GameObject::find("Parkingtrigger");
  handOverView();
  machines::retire(bay);  // the bay cannot fire again
  // This class registers no method of that name; the subclass constructor must, or the timer has
  // nothing to call.
  invoke("CalltoActivate", kLoadingSeconds);
}

LoadTruck::LoadTruck() {
  method("CalltoActivate", &LoadTruck::CalltoActivate);
  method("Help", &LoadTruck::Help);
}

void LoadTruck::Start() {
  instance = eng::Ref<LoadTruck>(this);
  startUp();
}

void LoadTruck::handOverView() {
  show(VornCam, false);
  show(DestinationCam, true);
  show(controls, false);
}

void LoadTruck::CalltoActivate() { eng::loadScene(scenes::Finish); }

TruckInelements::TruckInelements() {
  method("CalltoActivate", &TruckInelements::CalltoActivate);
  method("Help", &TruckInelements::Help);
}

void TruckInelements::Start() {
  instance = eng::Ref<TruckInelements>(this);
  startUp();
  show(helpnew, false);
  FinishTrigger = eng::GameObject::find("FinishTrigger");
  show(FinishTrigger, false);
}

void TruckInelements::handOverView() { show(controls, false); }

void TruckInelements::CalltoActivate() { show(helpnew, true); }

void TruckInelements::Help() {
  show(helpnew, false);
  show(FinishTrigger, true);
  // Undoes the drag of 100 set in Park(), which would still hold the truck with the controls back.
  machines::setDrag(&gameObject(), kFreeDrag);
  show(controls, true);
}

void parkingtrigger::bothInside() {
  // The instance is set in Start(), so only a loader that has already started is found.
  if (LoadTruck* loader = LoadTruck::instance.get().get())
    loader->Park();
  else
    eng::loadScene(scenes::Finish);
}
