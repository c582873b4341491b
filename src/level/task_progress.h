// How far the player is through the level's task, for the HUD's second bar. The level's builder
// puts one under its root with the bar's caption and a measure of its own task; the bar shows
// the live one. It only reports: completing or failing stays with the level's own components.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/run_static.h"

class FinishZone;

class TaskProgress : public eng::Behaviour {
 public:
  // The live one, set as it starts; the HUD's bar reads it.
  static inline eng::RunStatic<eng::Ref<TaskProgress>> instance{};

  // What the bar's icon shows.
  enum class Icon { Crates, Load, Paving, Course };

  std::string caption;
  Icon icon = Icon::Crates;
  std::function<float()> measure;  // 0 at the start, 1 once the task's last step is done

  void Awake() override;
  // The measure, kept within 0 to 1; 0 without one.
  float fill() const;
};

// The furthest the current vehicle has come from `from` towards the finish zone `end` (0 to 1),
// and 1 once the zone has it: a course the player drives to its end.
std::function<float()> courseProgress(eng::Vec3 from, FinishZone* end);
