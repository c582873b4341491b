// The parts the level-complete and level-failed screens share: the yard behind a dark veil, the
// board in the middle, the ribbon that carries the title and the line naming the level played.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace eng {
class Text;
}

namespace prefab {

// Writes "<prefix><CurrentLevel><suffix>" into its text when the scene starts.
class ShowCurrentLevel : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;
  std::string prefix = "Level ", suffix;
  void Start() override;
};

// Writes the time the level just played took of its limit ("Time 1:23 of 2:30") into its text
// when the scene starts.
class ShowTimeUsed : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;
  void Start() override;
};

// The yard, a camera on it and the veil; returns the screen's canvas.
eng::GameObject* resultScreenBase(const std::string& canvasName, float cameraAngle);
// The board: a dark plate centred on the screen; returns it (children place from its centre).
eng::GameObject* resultBoard(eng::GameObject* canvas);
// The title ribbon named `name` (the element the screen flies in), in `colour`, with `text`.
eng::GameObject* titleRibbon(eng::GameObject* canvas, const std::string& name, const std::string& text,
                             eng::Color colour);
// A line under the title that names the level played, e.g. "Level 5".
eng::Text* levelLine(eng::GameObject* parent, float y, const std::string& prefix, const std::string& suffix);
// A line with the time the level took of its limit ("Time 1:23 of 2:30").
eng::Text* timeUsedLine(eng::GameObject* parent, float y);

}  // namespace prefab
