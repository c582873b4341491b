// The UI building blocks every screen of the game is made of: canvases, panels, labels, rounded
// buttons, bars and a few procedural icons, in the construction-site look (safety yellow and
// orange on dark panels).
//
// Placement: a Box gives an element's centre and size in canvas units. For a child of the canvas
// the centre counts from the bottom left of the 1280 x 720 layout; for a child of another element
// it counts from that element's centre, so moving (or tweening) a group moves what it holds.
// On a screen of another shape an element follows its nearest anchor (see anchor()); without
// one, it stays centred.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace eng {
class Button;
class Graphic;
class Image;
class Text;
}  // namespace eng

namespace kit {

// The shared palette.
namespace colors {
inline constexpr eng::Color Yellow = eng::Color::hex(0xffc21a);
inline constexpr eng::Color Orange = eng::Color::hex(0xff7b1c);
inline constexpr eng::Color Red = eng::Color::hex(0xe9472e);
inline constexpr eng::Color Green = eng::Color::hex(0x43c45f);
inline constexpr eng::Color Blue = eng::Color::hex(0x2f8fe0);
inline constexpr eng::Color Steel = eng::Color::hex(0x56657a);
inline constexpr eng::Color Dark = eng::Color::hex(0x161c25);   // screen backdrops, bar tracks
inline constexpr eng::Color Panel = eng::Color::hex(0x232d3b);  // panels
inline constexpr eng::Color PanelEdge = eng::Color::hex(0x344356);
inline constexpr eng::Color Ink = eng::Color::hex(0x1c2029);    // text on yellow and orange
inline constexpr eng::Color Light = eng::Color::hex(0xfff7e6);  // text on dark
inline constexpr eng::Color Muted = eng::Color::hex(0xa9b4c2);  // secondary text on dark
}  // namespace colors

// The band along the top of every screen that a top banner advert covers, in canvas units from
// the top edge (the banner and a gap under it): each screen lays its top row out below it.
inline constexpr float kBannerHeight = 60, kBannerGap = 4;
inline constexpr float kTopStrip = kBannerGap + kBannerHeight + 8;

// The least a button measures both ways, in canvas units: a fingertip's 48 CSS pixels (9 mm) on
// the smallest screen the game is laid out for, a phone 412 CSS pixels high across, where the
// 720 units of the layout's height get 0.572 CSS pixels each. A smaller box grows to it.
inline constexpr float kMinTouch = 84;
// The least size of a text the player reads while driving: 12 CSS pixels on that phone.
inline constexpr float kMinHudText = 21;

// An element's centre (x, y) and size (w, h); see the placement note at the top.
struct Box {
  float x = 0, y = 0, w = 100, h = 100;
};

struct ButtonStyle {
  eng::Color face = colors::Yellow;
  eng::Color text = colors::Ink;
  float fontSize = 0;  // 0: from the button's height
  float radius = -1;   // corner radius; below 0: from the button's height
};

struct BarColors {
  eng::Color back = colors::Dark;
  eng::Color fill = colors::Green;
};

// A new root object with a screen-space canvas; a higher sort order draws on top.
eng::GameObject* makeCanvas(std::string name, int sortOrder = 0);
// An empty element: a group to hold, anchor or tween other elements.
eng::GameObject* element(eng::GameObject* parent, std::string name, Box box);
// Pins `o` and the children below it to a side or corner of the screen ({0, 1}: top left); returns `o`.
eng::GameObject* anchor(eng::GameObject* o, eng::Vec2 where);
// Keeps `o` covering the whole screen at any window shape (backdrops, dimmers); its children stay centred.
void fillScreen(eng::GameObject* o);
// A plain or rounded coloured rectangle.
eng::Image* panel(eng::GameObject* parent, std::string name, Box box, eng::Color color, float radius = 0);
// A panel shading from `top` to `bottom`.
eng::Image* gradient(eng::GameObject* parent, std::string name, Box box, eng::Color top, eng::Color bottom,
                     float radius = 0);
// A yellow-and-black hazard band, its diagonal stripes about as wide as the band is high.
eng::Image* stripes(eng::GameObject* parent, std::string name, Box box, float radius = 0);
// A text in its box, with a soft drop shadow.
eng::Text* label(eng::GameObject* parent, std::string name, std::string text, float size, Box box,
                 eng::Color color = colors::Light, eng::TextAlign align = eng::TextAlign::Center);
// A rounded button with a darker lip under its face and a caption; a tap calls `method` on `target`.
// It is at least kMinTouch both ways.
eng::Button* button(eng::GameObject* parent, std::string name, std::string text, Box box, eng::Behaviour* target,
                    std::string method, std::string argument = {}, const ButtonStyle& style = {});
// A horizontal bar; returns the fill image, whose fillAmount (0..1) is the bar's value.
eng::Image* bar(eng::GameObject* parent, std::string name, Box box, const BarColors& colors = {});
// A five-pointed star icon.
eng::Image* star(eng::GameObject* parent, std::string name, Box box, eng::Color color = colors::Yellow);
// A padlock icon.
eng::Image* lock(eng::GameObject* parent, std::string name, Box box, eng::Color color = colors::Light);
// The padlock picture (white on clear), made once for the run.
std::shared_ptr<eng::Texture> lockSprite();

// Lights up the option of a row of buttons that is chosen now (a yellow face, dark texts on it;
// the others steel with light texts). It asks every frame, so a choice made elsewhere shows too.
class ChoiceRow : public eng::Behaviour {
 public:
  void add(eng::Button* option, std::function<bool()> chosen);
  void OnEnable() override { Update(); }  // right as it opens, before it is drawn
  void Update() override;

 private:
  struct Option {
    eng::Graphic* face = nullptr;
    std::vector<eng::Text*> texts;
    std::function<bool()> chosen;
  };
  std::vector<Option> options_;
};

}  // namespace kit
