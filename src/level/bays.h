// Parking bays and finish zones. The vehicle carries two small sensors, "Front" and "Back"; a
// bay counts it as parked only while both are inside the bay's trigger. The bays differ in what
// they do then (the bay beside the excavator is with the loading sequence, in
// src/machines/load_truck.h). Finish zones and the park button complete a level without sensors.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/run_static.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

inline constexpr const char* kDriveInText = "Drive in further";
inline constexpr const char* kBackInText = "Back in further";
inline constexpr const char* kSteerLeftText = "Line up: steer left";
inline constexpr const char* kSteerRightText = "Line up: steer right";
inline constexpr const char* kDriveStraightInText = "Drive straight in";
inline constexpr const char* kEntranceAheadText = "Bay entrance is ahead";
inline constexpr const char* kEntranceBehindText = "Bay entrance is behind you";
inline constexpr const char* kEntranceLeftText = "Bay entrance is to your left";
inline constexpr const char* kEntranceRightText = "Bay entrance is to your right";
inline constexpr const char* kGoRoundText = "Go round to the bay's open end";

// What to tell a driver stopped with one end of the vehicle in a bay of `size` (its box, across
// and along the bay's own axes) lying at `bay`; `frontIn` when the nose is the end inside, so it
// goes on forwards, else it backs in. Askew or off to a side, it is told which way to steer to
// straighten into the bay on its way in; lined up, to go on in.
const char* parkingHint(bool frontIn, const eng::Transform& bay, eng::Vec2 size, const eng::Transform& vehicle);

// Whether a vehicle whose transform is `vehicle` stands by a bay of `size` (across, along) lying at
// `bay`, its way in along the bay's +z and its open end at -z: a few metres before the open end,
// beside the bay or at its closed end.
bool besideBay(const eng::Transform& bay, eng::Vec2 size, const eng::Transform& vehicle);

// What to tell a driver stopped by such a bay with neither end in: before the open end and facing
// it, how to line up ("Drive straight in" once lined up); facing away, that the entrance is behind;
// at the closed end, to go round; elsewhere, which way the entrance lies from the cab. Null when
// not beside the bay.
const char* approachHint(const eng::Transform& bay, eng::Vec2 size, const eng::Transform& vehicle);

// The sensor bookkeeping that every bay shares.
class ParkingBay : public eng::Behaviour {
 public:
  bool Fronttrigger = false;
  bool Backtrigger = false;

  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 protected:
  // Runs on a stay report once both sensors are inside.
  virtual void bothInside() = 0;
  // Runs on a stay report while only one or neither is inside.
  virtual void notBothInside() {}
  // All bays but the concrete finish write "TriggerEnter" on every stay report.
  virtual bool logsStays() const { return true; }
};

// Completes the level as soon as the vehicle is parked.
class FinishTag : public ParkingBay {
 protected:
  void bothInside() override;
};

// The first pour of the concrete truck: holds the truck for eight seconds, then hands over to
// the next bay.
class concreteParkingtag : public ParkingBay {
 public:
  eng::GameObject* truck = nullptr;
  eng::GameObject* particleeffect = nullptr;
  eng::GameObject* controls = nullptr;
  eng::GameObject* parktag = nullptr;

  static constexpr float kPourSeconds = 8;

  concreteParkingtag();
  void CalltoActivate();
  // How far the pour has come, 0 until the truck stands in the bay, 1 once it is done.
  float pourShare() const;

 protected:
  void bothInside() override;

 private:
  bool handingOver_ = false;
  double pourBegan_ = 0;
};

// The concrete truck's last bay: completes at once; its pour animation completes 16 s later.
class ConcreateFinishPark : public ParkingBay {
 public:
  eng::GameObject* truck = nullptr;
  eng::GameObject* particleeffect = nullptr;
  eng::GameObject* concrete = nullptr;

  ConcreateFinishPark();
  void Start() override;
  void Concreteactive();
  void CalltoActivate();

 protected:
  void bothInside() override;
  bool logsStays() const override { return false; }
};

// The quay: shows the ship-parking button while the truck is parked, hides it otherwise.
class Shipcometag : public ParkingBay {
 public:
  eng::GameObject* Shipparkbtn = nullptr;

 protected:
  void bothInside() override;
  void notBothInside() override;
};

// Under the crane: the vehicle is held still, the crane lifts the pipes, and the level ends 5 s
// later.
class PipesAniamation : public ParkingBay {
 public:
  eng::GameObject* CranesAnimation = nullptr;

  PipesAniamation();
  void FininshLevel();

 protected:
  void bothInside() override;

 private:
  bool started_ = false;
};

// A park button that completes the level.
class finishparkbtn : public eng::Behaviour {
 public:
  finishparkbtn();
  void Parkbtn();
};

// A zone that completes the level a while after the vehicle drives in.
class FinishZone : public eng::Behaviour {
 public:
  // The zone the vehicle last drove into, while it lives: the HUD shows the task done meanwhile.
  static inline eng::RunStatic<eng::Ref<FinishZone>> reached{};

  explicit FinishZone(float delay);
  void OnTriggerEnter(eng::Collider& other) override;
  void CalltoComplete();
  float delay() const { return delay_; }
  // Whether the vehicle has driven in (the completion is on its way).
  bool arrived() const { return arrived_; }

 private:
  float delay_;
  bool arrived_ = false;
};

// The end of the road roller's section: completes 1.2 s after the roller arrives.
class RoadRollerFinish : public FinishZone {
 public:
  RoadRollerFinish() : FinishZone(1.2f) {}
};

// The finish of the road-work levels: completes 6.2 s after the vehicle arrives.
class Level5To10finishScript : public FinishZone {
 public:
  Level5To10finishScript() : FinishZone(6.2f) {}
};
