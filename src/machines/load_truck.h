// The excavator's truck-loading sequence: a truck parked beside it is dug full and driven off.
// The parking bay beside the excavator hands the parked truck over through `instance`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "src/level/bays.h"

class LoadTruck : public eng::Behaviour {
 public:
  static inline eng::RunStatic<eng::Ref<LoadTruck>> instance{};

  void Awake() override { instance = eng::Ref<LoadTruck>(this); }
  // The truck is parked beside the excavator: the loading sequence begins.
  virtual void Park() { parked = true; }
  bool parked = false;
};

// Beside the excavator: hands the parked truck to the loading sequence, or completes the level
// where there is none.
class parkingtrigger : public ParkingBay {
 protected:
  void bothInside() override;
};
