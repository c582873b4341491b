// The HUD's own components: the turning image of the wheel, the speedometer's readout, the
// pressed look of the driving controls, the countdown's last seconds, the row the help panels
// share and the pause button's return.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace eng {
class Button;
class Text;
class Texture;
}  // namespace eng

namespace hud {

// An image drawn turned by its object's own rotation about the screen axis; plain images ignore
// rotation, but the steering wheel must show its own.
class TurningImage : public eng::Graphic {
 public:
  std::shared_ptr<eng::Texture> sprite;

  void draw(eng::DrawList& out, eng::Rect r, float) const override;
};

// The task card: the caption and fill of the level's live task progress; as built while the
// level has none.
class TaskBar : public eng::Behaviour {
 public:
  eng::Text* caption = nullptr;
  eng::Image* fill = nullptr;
  eng::Image* icon = nullptr;
  void LateUpdate() override;
};

// The speedometer: the current vehicle's speed over the ground in whole km/h (not its wheels').
class SpeedReadout : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;
  void Update() override;
};

// A pedal or steering button whose face sinks onto its lip, and lights up with `glow`, while it
// looks pressed, by a finger or by the key or stick that does the same.
class SinksWhenPressed : public eng::Behaviour {
 public:
  eng::Button* button = nullptr;
  eng::GameObject* glow = nullptr;  // shown only while pressed
  eng::Image* ring = nullptr;       // takes `ringLit` while pressed
  eng::Color ringLit;
  float depth = 6;                  // canvas units

  void Start() override;
  void LateUpdate() override;

 private:
  float restY_ = 0;
  eng::Color ringRest_;
};

// The countdown's last seconds: from `warnFrom` seconds left the timer turns red, swells a little
// and ticks once each second, so a player who watches the road still hears the time running out.
class LastSeconds : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;    // the timer's digits
  eng::Image* back = nullptr;   // the timer's plate
  int warnFrom = 10;
  eng::Color calm, calmBack;    // the colours outside the last seconds, taken at Start

  void Start() override;
  void LateUpdate() override;

 private:
  int lastShown_ = -1;
  float sinceTick_ = 1;
};

// Spreads the help panels that are showing across the screen: one sits in the middle, two side by
// side so both can be read and closed.
class HelpPanelRow : public eng::Behaviour {
 public:
  std::vector<eng::GameObject*> panels;
  float spacing = 600;
  void LateUpdate() override;
};

// The pause button comes back whenever the pause menu is closed, by whichever of its buttons:
// the steering buttons resume the game without knowing the pause button.
class PauseButtonReturns : public eng::Behaviour {
 public:
  eng::GameObject* pauseButton = nullptr;
  void OnDisable() override;
};

}  // namespace hud
