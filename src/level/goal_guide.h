// The way to the current goal: which of a level's goal objects the player heads for now, and the
// guide arrow over the vehicle and the beacon on the goal that show it from anywhere.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/run_static.h"

namespace eng {
class VehicleController;
}

// The current goal under `level`: the last of `goals` that names an active object under it, the
// nearest to `from` where several share the name; null when none is active.
eng::GameObject* currentGoal(eng::GameObject* level, const std::vector<std::string>& goals, eng::Vec3 from);

// A level's route as the guide reads it: its points in order; where a machine hands the work over
// the step from that point to the next is no road (the next machine starts there).
struct GuideWay {
  std::vector<eng::Vec3> points;
  std::vector<bool> handOver;  // per point: the next point begins another machine's way

  bool empty() const { return points.empty(); }
};

// What the guide shows of the way to `goal` for a vehicle at `at`.
struct GuideLead {
  eng::Vec3 point;              // where the arrow points
  float progress = 0;           // metres along the way passed, for the next frame
  std::vector<eng::Vec3> road;  // the way on from the vehicle's nearest point to the goal, on the ground
};

// Where the guide arrow points on the way to `goal`: `lookAhead` metres on along `way` from its
// point nearest `at`, so the arrow leads along the road and round its turns rather than across
// the fields; the goal itself when the way runs out or the goal is nearer than that. The way
// counts only from `progress` (metres along it the vehicle has passed) up to its point nearest the
// goal, so a vehicle that cuts a corner is never pointed back at the corner it cut, and a route
// that goes on to later goals does not pull the arrow past this one. A goal the vehicle left
// behind (a crate it drove past) is led to along the whole way. No way: the goal.
// With `turnAhead`, the arrow reads the way from that many metres further on: it points along the
// stretch that starts there, so it bends towards a corner while the vehicle is still short of it,
// in time to slow for the turn; near the goal that start slides back to the vehicle.
GuideLead guideLead(const GuideWay& way, eng::Vec3 goal, eng::Vec3 at, float progress, float lookAhead,
                    float turnAhead = 0);

// Metres along `way` where the next machine's way begins, the first hand-over after `progress`;
// `progress` itself when there is none.
float nextMachineStart(const GuideWay& way, float progress);

// The turn of the guide arrow at `at` (pointing along its +Z, its face up its +Y) that shows the
// way to `towards` to a camera at `eye`: its face towards the camera, leaning away from it, and
// in that face the arrow points up for straight on, down for behind, left and right for a turn,
// so it reads at a glance whether the way lies ahead or behind.
eng::Quat arrowRotation(eng::Vec3 at, eng::Vec3 towards, eng::Vec3 eye);

// Keeps the arrow over the current vehicle turned along the way to the current goal, and the
// beacon standing on the goal. The arrow folds away once the vehicle is at the goal.
class GoalGuide : public eng::Behaviour {
 public:
  static inline eng::RunStatic<GoalGuide*> instance{nullptr};

  eng::GameObject* level = nullptr;  // the level root in play; the set-up's when left unassigned
  std::vector<std::string> goals;    // its goals; the level table's row when left empty
  GuideWay way;                      // the road to them; the row's route when left empty
  float lookAhead = 18;              // metres along the way the arrow leads the vehicle
  float turnAhead = 12;              // metres on from the vehicle where the arrow reads the way: it bends before a turn
  eng::GameObject* arrow = nullptr;  // over the vehicle, pointing the way
  eng::GameObject* beacon = nullptr; // stands on the goal
  float arrowHeight = 4.3f;          // over the cab, under the follow camera's eye
  float nearDistance = 7;            // closer than this the arrow hides: the bay is in plain sight
  float plainSight = 35;             // closer than this and straight ahead the arrow hides too: it would cover the goal

  eng::GameObject* goal = nullptr;  // the goal shown this frame (the site map reads it)
  std::vector<eng::Vec3> road;      // the way on to it from the vehicle (the site map draws it)

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Whether `target` lies near and straight before `v`, where the arrow would hide it.
  bool inPlainSight(const eng::VehicleController& v, eng::Vec3 target) const;
  // Sets the arrow over a vehicle at `at`, pointing towards `lead`.
  void placeArrow(eng::Vec3 at, eng::Vec3 lead);
  float progress_ = 0;
  const eng::VehicleController* driven_ = nullptr;
};
