// The small pieces every part of the HUD is drawn with, and the layout they share: the reference
// canvas, the margin to the screen edge and the anchors each part keeps to.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/canvas.h"
#include "src/scenes/prefabs/ui_kit.h"

namespace eng {
class Button;
class Image;
class Texture;
class Transform;
}  // namespace eng

namespace hud {

class TurningImage;

// The names every part of the HUD is written with.
using eng::Color;
using eng::GameObject;
using kit::Box;
namespace colors = kit::colors;

inline constexpr float W = eng::ui::kReferenceWidth, H = eng::ui::kReferenceHeight;
inline constexpr float kMargin = 32;  // from the screen edge to the controls and meters
using kit::kTopStrip;                 // the top row starts below the banner strip
inline constexpr float kSpeedometerH = 88;  // the speedometer at the bottom centre

// Anchors: the corners and edges each part of the HUD keeps to on a screen of another shape.
inline constexpr eng::Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTop{0.5f, 1},
    kTopRight{1, 1};

// A sprite drawn turned with its object (see TurningImage).
TurningImage* turningImage(eng::GameObject* parent, std::string name, kit::Box box,
                           std::shared_ptr<eng::Texture> sprite);
// A sprite, tinted, that lets taps through.
eng::Image* sprite(eng::GameObject* parent, std::string name, kit::Box box, std::shared_ptr<eng::Texture> tex,
                   eng::Color tint = eng::Color::white());
// A plain or rounded rectangle that lets taps through.
eng::Image* decor(eng::GameObject* parent, std::string name, kit::Box box, eng::Color c, float radius = 0);
// The object of a button's face, where its caption and decoration go.
eng::GameObject* faceOf(eng::Button* b);
// The soft highlight over a button's face.
eng::Transform* glossOf(eng::Button* b);
// Two bars, the pause sign, centred in `parent`.
void pauseSign(eng::GameObject* parent, float height, eng::Color c);
// Ribs across a pedal's face, from `top` down.
void pedalRibs(eng::GameObject* face, float width, float top, int count, float pitch);
// A dark panel with a soft edge, the body of every window of the HUD.
eng::GameObject* window(eng::GameObject* parent, std::string name, kit::Box box);
// A window's title on a yellow band with a strip of hazard stripes under it; returns where the
// window's content can start, below the stripes (from the window's centre). A small card takes a
// lower band and a smaller title.
float titleBand(eng::GameObject* win, kit::Box box, const std::string& title, float bandH = 66, float fontSize = 36);

}  // namespace hud
