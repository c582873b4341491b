// The HUD's own components: the turning image of the wheel and the map marker, the speedometer's
// readout, the site map, the row the help panels share and the pause button's return.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace eng {
class Text;
class Texture;
}  // namespace eng

namespace hud {

// An image drawn turned by its object's own rotation about the screen axis; plain images ignore
// rotation, but the steering wheel and the map marker must show theirs.
class TurningImage : public eng::Graphic {
 public:
  std::shared_ptr<eng::Texture> sprite;

  void draw(eng::DrawList& out, eng::Rect r, float) const override;
};

// The speedometer: the current vehicle's speed in whole km/h.
class SpeedReadout : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;
  void Update() override;
};

// The pause menu's site map: the current vehicle as an arrow, one canvas unit to the metre
// around the site's origin, held at the map's edge when the vehicle is farther out.
class SiteMap : public eng::Behaviour {
 public:
  eng::GameObject* marker = nullptr;
  float reach = 100;  // canvas units from the map's centre to where the marker stops
  void LateUpdate() override;
};

// Spreads the help panels that are showing across the screen: one sits in the middle, two (the
// first level's panel and its "how to drive" panel) side by side so both can be read and closed.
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
