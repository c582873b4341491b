// A goal under a control: when the beacon's goal (a bay, a crate, a zone) lies on screen behind
// a pedal, an arrow button, the wheel or the corner map, an arrow at that control's edge, on the
// side towards the middle of the screen, points in at it, so the player knows it is there.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/rect.h"

namespace eng {
class GameObject;
}

namespace hud {

struct CoverMarker {
  eng::Vec2 at;     // the marker's middle, canvas units
  float angle = 0;  // the way it points, radians from +x, anticlockwise
};

// Where the marker for a goal seen at `target` (canvas units) goes: `gap` beyond the edge of the
// first of `covers` that holds it, on the line from the target to `centre` (the middle of the
// screen), and past any other cover that line would set it on; pointing back at the target.
// None when no cover holds it.
std::optional<CoverMarker> coverMarker(eng::Vec2 target, const std::vector<eng::Rect>& covers, eng::Vec2 centre,
                                       float gap);

class CoveredGoalMarker : public eng::Behaviour {
 public:
  std::vector<eng::GameObject*> covers;  // the controls a goal can hide under, while shown
  eng::GameObject* marker = nullptr;     // the arrow, pointing along its +x
  float gap = 46;                        // canvas units from the control's edge to the marker's middle
  float lift = 0.5f;                     // metres over the goal's foot that the marker points at

  void LateUpdate() override;
};

// Builds the marker and its behaviour on the canvas `hud`, watching `covers`.
CoveredGoalMarker* buildCoveredGoalMarker(eng::GameObject* hud, std::vector<eng::GameObject*> covers);

}  // namespace hud
