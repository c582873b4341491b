// The truck side of the excavator's loading: once the truck is parked beside the excavator the
// controls go, the truck is held, and the excavator's sequence digs three piles into its bed.
// `LoadTruck` watches from a fixed camera and completes the level 18 s after parking;
// `TruckInelements` keeps the vehicle camera, shows a help panel after 18 s and, once the player
// closes it, gives the controls back for the drive to the finish trigger.
#pragma once

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "src/level/bays.h"

// What both trucks share: the three loads in the bed, the park button, the excavator, the
// driving controls, and the parking steps.
class TruckLoading : public eng::Behaviour {
 public:
  static constexpr float kLoadingSeconds = 18;
  static constexpr float kHeldDrag = 100, kFreeDrag = 0.05f;

  eng::GameObject* Inground1 = nullptr;
  eng::GameObject* Inground2 = nullptr;
  eng::GameObject* Inground3 = nullptr;
  eng::GameObject* parkbtn = nullptr;
  eng::GameObject* craneanim = nullptr;  // "Crane", found at start-up
  eng::GameObject* controls = nullptr;

  // Starts the loading: holds the truck, wakes the excavator, removes the bay "Parkingtrigger".
  void Park();
  // Does nothing; there for binding.
  void Calltominimap() {}
  // The load the excavator's bucket empties into the bed, 1 to 3.
  eng::GameObject* load(int pile) const;
  // The share of the three loads in the bed, 0 to 1: what a level's bar shows.
  float loadedShare() const;

 protected:
  TruckLoading();
  // Hides the loads and the park button and finds the excavator.
  void startUp();
  // Between waking the excavator and removing the bay: the view and the controls.
  virtual void handOverView() = 0;
};

class LoadTruck : public TruckLoading {
 public:
  static inline eng::RunStatic<eng::Ref<LoadTruck>> instance{};

  eng::GameObject* DestinationCam = nullptr;  // the fixed camera on the loading
  eng::GameObject* VornCam = nullptr;         // the vehicle's follow camera

  LoadTruck();
  void Start() override;
  // 18 s after parking: the level is complete.
  void CalltoActivate();
  // Does nothing; there for binding.
  void Help() {}

 protected:
  void handOverView() override;
};

class TruckInelements : public TruckLoading {
 public:
  static inline eng::RunStatic<eng::Ref<TruckInelements>> instance{};

  eng::GameObject* FinishTrigger = nullptr;  // "FinishTrigger", found and hidden at start-up
  eng::GameObject* helpnew = nullptr;        // the panel that sends the loaded truck off

  TruckInelements();
  void Start() override;
  // 18 s after parking: the help panel.
  void CalltoActivate();
  // The help panel's button: the finish shows, the truck is free and the controls come back.
  void Help();

 protected:
  void handOverView() override;
};

// Beside the excavator: hands the parked truck to the loading sequence, or completes the level
// where there is none.
class parkingtrigger : public ParkingBay {
 protected:
  void bothInside() override;
};
