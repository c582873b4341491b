// The way to the current goal: which of a level's goal objects the player heads for now, and the
// guide arrow over the vehicle and the beacon on the goal that show it from anywhere.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/run_static.h"

// The current goal under `level`: the last of `goals` that names an active object under it, the
// nearest to `from` where several share the name; null when none is active.
eng::GameObject* currentGoal(eng::GameObject* level, const std::vector<std::string>& goals, eng::Vec3 from);

// The way up to its point nearest `goal`, then the goal, on the ground: the road to this goal.
std::vector<eng::Vec3> wayToGoal(const std::vector<eng::Vec3>& way, eng::Vec3 goal);

// Where the guide arrow points on the way to `goal`: `lookAhead` metres on along `way` (the
// level's route, in order) from the point of it nearest `at`, so the arrow leads along the road
// and round its turns rather than across the fields; the goal itself when the way runs out or the
// goal is nearer than that. Only the way up to its point nearest the goal counts (a route that
// goes on to later goals does not pull the arrow past this one). No way: the goal.
eng::Vec3 guidePoint(const std::vector<eng::Vec3>& way, eng::Vec3 goal, eng::Vec3 at, float lookAhead);

// The turn of a guide arrow at `at` (pointing along its +Z) that points it at `goal` with its nose
// dipped, its flat face turned as far towards `eye` as pointing allows, so it never shows the
// camera a thin edge.
eng::Quat arrowRotation(eng::Vec3 at, eng::Vec3 goal, eng::Vec3 eye);

// Keeps the arrow over the current vehicle turned to the current goal and the beacon standing on
// the goal. The arrow folds away once the vehicle is at the goal.
class GoalGuide : public eng::Behaviour {
 public:
  static inline eng::RunStatic<GoalGuide*> instance{nullptr};

  eng::GameObject* level = nullptr;  // the level root in play; the set-up's when left unassigned
  std::vector<std::string> goals;    // its goals; the level table's row when left empty
  std::vector<eng::Vec3> way;        // the road to them; the row's route when left empty
  float lookAhead = 18;              // metres along the way the arrow leads the vehicle
  eng::GameObject* arrow = nullptr;  // points at the goal from `arrowHeight` over the vehicle
  eng::GameObject* beacon = nullptr; // stands on the goal
  float arrowHeight = 4.3f;  // over the cab, about the follow camera's eye height
  float nearDistance = 7;            // closer than this the arrow hides: the bay is in plain sight

  eng::GameObject* goal = nullptr;   // the goal shown this frame (the site map reads it)

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
};
