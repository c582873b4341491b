#include "src/scenes/hud/main_level_hud.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/vehicle/on_screen_controls.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/level/game_manager.h"
#include "src/level/health.h"
#include "src/level/level_table.h"
#include "src/level/pause_menu.h"
#include "src/level/time_manager.h"
#include "src/scenes/prefabs/ui_kit.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using kit::Box;
namespace colors = kit::colors;

namespace {

constexpr float W = eng::ui::kReferenceWidth, H = eng::ui::kReferenceHeight;
constexpr float kMargin = 32;  // from the screen edge to the controls and meters

// Anchors: the corners and edges each part of the HUD keeps to on a screen of another shape.
constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTop{0.5f, 1},
    kTopRight{1, 1};

// ---- Sprites painted in code ----

// Colour of a point of the unit square mapped to [-1, 1] both ways, y up; alpha 0 is clear.
using Paint = std::function<Color(Vec2)>;

// 4 x 4 samples a pixel, averaged by alpha so the edges do not darken.
std::shared_ptr<eng::Texture> paintSprite(int size, const Paint& paint) {
  constexpr int kSub = 4;
  std::vector<uint8_t> px;
  px.reserve(size_t(size) * size_t(size) * 4);
  auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < size; ++y)  // rows bottom up, as the texture keeps them
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          Vec2 p{(float(x) + (float(sx) + 0.5f) / kSub) / float(size) * 2 - 1,
                 (float(y) + (float(sy) + 0.5f) / kSub) / float(size) * 2 - 1};
          Color c = paint(p);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      float n = kSub * kSub;
      px.insert(px.end(), {byte(a > 0 ? r / a : 0), byte(a > 0 ? g / a : 0), byte(a > 0 ? b / a : 0), byte(a / n)});
    }
  auto t = std::make_shared<eng::Texture>(size, size, eng::TextureFormat::RGBA8, std::move(px));
  t->repeat = false;
  t->mipmaps = false;
  return t;
}

constexpr Color kClear{0, 0, 0, 0};

// The steering wheel: a rubber rim with a yellow mark at twelve o'clock, three spokes, a hub.
const std::shared_ptr<eng::Texture>& wheelSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(256, [](Vec2 p) {
    float r = p.length();
    float bearing = std::atan2(p.x, p.y);
    if (r > 0.97f) return kClear;
    if (r > 0.74f) {
      if (std::fabs(bearing) < 0.17f) return colors::Yellow;
      if (r < 0.79f) return Color::hex(0x4a5260);  // the rim's inner lip
      return Color::hex(0x2a2f38);
    }
    if (r < 0.14f) return Color::hex(0x1c2029);
    if (r < 0.27f) return colors::Yellow;
    bool sideSpokes = std::fabs(p.y + 0.05f) < 0.1f;
    bool lowSpoke = p.y < 0 && std::fabs(p.x) < 0.1f;
    if (sideSpokes || lowSpoke) return Color::hex(0x8b97a8);
    return kClear;
  });
  return tex;
}

bool insidePolygon(Vec2 p, const std::vector<Vec2>& poly) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 &a = poly[i], &b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The vehicle on the site map: an orange arrowhead pointing up, outlined in white.
const std::shared_ptr<eng::Texture>& markerSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(64, [](Vec2 p) {
    const std::vector<Vec2> outer{{0, 0.95f}, {0.78f, -0.85f}, {0, -0.45f}, {-0.78f, -0.85f}};
    const std::vector<Vec2> inner{{0, 0.66f}, {0.52f, -0.58f}, {0, -0.28f}, {-0.52f, -0.58f}};
    if (insidePolygon(p, inner)) return colors::Orange;
    if (insidePolygon(p, outer)) return colors::Light;
    return kClear;
  });
  return tex;
}

// A steering button's arrow: a round-cornered triangle pointing right, white to be tinted.
const std::shared_ptr<eng::Texture>& arrowSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    // Distance inside the triangle (-0.6, 0.75), (0.7, 0), (-0.6, -0.75), less a rounding.
    auto edge = [&](Vec2 a, Vec2 b) {
      Vec2 d = b - a;
      float len = d.length();
      return ((p.x - a.x) * d.y - (p.y - a.y) * d.x) / len;  // > 0 on the inner side for clockwise
    };
    Vec2 a{-0.6f, 0.75f}, b{0.7f, 0}, c{-0.6f, -0.75f};
    float in = std::min({edge(a, b), edge(b, c), edge(c, a)});
    return in > 0.02f ? Color::white() : kClear;
  });
  return tex;
}

// A heart, white to be tinted.
const std::shared_ptr<eng::Texture>& heartSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    float x = p.x * 1.25f, y = p.y * 1.25f + 0.15f;
    float f = x * x + y * y - 1;
    return f * f * f - x * x * y * y * y <= 0 ? Color::white() : kClear;
  });
  return tex;
}

// A wooden crate: a dark frame, planks and a diagonal brace.
const std::shared_ptr<eng::Texture>& crateSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(96, [](Vec2 p) {
    float ax = std::fabs(p.x), ay = std::fabs(p.y);
    if (ax > 0.94f || ay > 0.94f) return kClear;
    if (ax > 0.84f || ay > 0.84f) return Color::hex(0x5c3512);
    if (ax > 0.7f || ay > 0.7f) return Color::hex(0xa8652a);
    if (std::fabs(p.x - p.y) < 0.17f) return Color::hex(0xa8652a);
    float plank = std::fmod(p.y + 1.0f, 0.35f);
    if (plank < 0.04f) return Color::hex(0xb7743a);
    return Color::hex(0xe0a04f);
  });
  return tex;
}

// A clock face, white to be tinted.
const std::shared_ptr<eng::Texture>& clockSprite() {
  static std::shared_ptr<eng::Texture> tex = paintSprite(64, [](Vec2 p) {
    float r = p.length();
    if (r > 0.95f) return kClear;
    if (r > 0.76f) return Color::white();
    bool minuteHand = std::fabs(p.x) < 0.09f && p.y > -0.05f && p.y < 0.58f;
    bool hourHand = std::fabs(p.y) < 0.09f && p.x > -0.05f && p.x < 0.42f;
    return minuteHand || hourHand || r < 0.13f ? Color::white() : kClear;
  });
  return tex;
}

// ---- Behaviours of the HUD ----

// An image drawn turned by its object's own rotation about the screen axis; plain images ignore
// rotation, but the steering wheel and the map marker must show theirs.
class TurningImage : public eng::Graphic {
 public:
  std::shared_ptr<eng::Texture> sprite;

  void draw(eng::DrawList& out, eng::Rect r, float) const override {
    if (!sprite || drawColor().a <= 0) return;
    eng::Rect s = eng::ui::canvasToScreen(r);
    eng::Vec3 right = transform().rotation() * eng::Vec3::right();
    float turn = std::atan2(right.y, right.x), cs = std::cos(turn), sn = std::sin(turn);
    Vec2 centre{s.x + s.width / 2, s.y + s.height / 2}, half{s.width / 2, s.height / 2};
    std::vector<eng::UiVertex> v;
    const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (Vec2 c : corners) {
      eng::UiVertex x{};
      Vec2 local{c.x * half.x, c.y * half.y};
      x.position = {centre.x + local.x * cs - local.y * sn, centre.y + local.x * sn + local.y * cs};
      x.uv = {(c.x + 1) / 2, (c.y + 1) / 2};
      x.color = drawColor().rgba8();
      x.local = local;
      x.shape = {half.x + 2, half.y + 2, 0, 0};  // no rounding: the sprite's own alpha is the shape
      x.kind = float(eng::UiShape::Image);
      v.push_back(x);
    }
    out.add(sprite.get(), v, {0, 1, 2, 0, 2, 3});
  }
};

// The speedometer: the current vehicle's speed in whole km/h.
class SpeedReadout : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;
  void Update() override {
    eng::VehicleController* v = eng::VehicleController::current();
    long kmh = v ? std::lround(std::fabs(v->speedKmh())) : 0;
    if (text) text->text = std::to_string(kmh);
  }
};

// The pause menu's site map: the current vehicle as an arrow, one canvas unit to the metre
// around the site's origin, held at the map's edge when the vehicle is farther out.
class SiteMap : public eng::Behaviour {
 public:
  GameObject* marker = nullptr;
  float reach = 100;  // canvas units from the map's centre to where the marker stops
  void LateUpdate() override {
    if (!marker) return;
    eng::VehicleController* v = eng::VehicleController::current();
    marker->setActive(v != nullptr);
    if (!v) return;
    eng::Vec3 p = v->transform().position(), f = v->transform().forward();
    // North (+z) is up the map and east (+x) to the right.
    marker->transform().setLocalPosition({std::clamp(p.x, -reach, reach), std::clamp(p.z, -reach, reach), 0});
    float heading = std::atan2(f.x, f.z) * eng::kRad2Deg;  // clockwise from north
    marker->transform().setLocalEulerAngles({0, 0, -heading});
  }
};

// Spreads the help panels that are showing across the screen: one sits in the middle, two (the
// first level's panel and its "how to drive" panel) side by side so both can be read and closed.
class HelpPanelRow : public eng::Behaviour {
 public:
  std::vector<GameObject*> panels;
  float spacing = 600;
  void LateUpdate() override {
    std::vector<GameObject*> shown;
    for (GameObject* p : panels)
      if (p && p->activeInHierarchy()) shown.push_back(p);
    for (size_t i = 0; i < shown.size(); ++i) {
      eng::Vec3 at = shown[i]->transform().localPosition();
      at.x = W / 2 + (float(i) - float(shown.size() - 1) / 2) * spacing;
      shown[i]->transform().setLocalPosition(at);
    }
  }
};

// Lights up the steering the player drives with now, in the pause menu.
class SteeringChoice : public eng::Behaviour {
 public:
  struct Option {
    eng::Graphic* face = nullptr;
    eng::Text* caption = nullptr;
    int mode = 0;
  };
  std::vector<Option> options;

  void add(eng::Button* b, int mode) {
    options.push_back({b->targetGraphic, b->targetGraphic->gameObject().getComponentInChildren<eng::Text>(true), mode});
  }
  void OnEnable() override { Update(); }  // right as the menu opens, before it is drawn
  void Update() override {
    for (const Option& o : options) {
      bool chosen = eng::mobileControlMode.get() == o.mode;
      if (o.face) o.face->color = chosen ? colors::Yellow : colors::Steel;
      if (o.caption) o.caption->color = chosen ? colors::Ink : colors::Light;
    }
  }
};

// ---- Pieces ----

TurningImage* turningImage(GameObject* parent, std::string name, Box box, std::shared_ptr<eng::Texture> sprite) {
  GameObject* o = kit::element(parent, std::move(name), box);
  auto* img = o->addComponent<TurningImage>();
  img->sprite = std::move(sprite);
  return img;
}

eng::Image* sprite(GameObject* parent, std::string name, Box box, std::shared_ptr<eng::Texture> tex,
                   Color tint = Color::white()) {
  eng::Image* img = kit::panel(parent, std::move(name), box, tint);
  img->sprite = std::move(tex);
  img->raycastTarget = false;
  return img;
}

eng::Image* decor(GameObject* parent, std::string name, Box box, Color c, float radius = 0) {
  eng::Image* img = kit::panel(parent, std::move(name), box, c, radius);
  img->raycastTarget = false;
  return img;
}

GameObject* faceOf(eng::Button* b) { return &b->targetGraphic->gameObject(); }

// Two bars, the pause sign, centred in `parent`.
void pauseSign(GameObject* parent, float height, Color c) {
  float w = height * 0.32f;
  for (float side : {-1.0f, 1.0f})
    decor(parent, "PauseBar", {side * w * 0.95f, 0, w, height}, c, w * 0.3f);
}

// Ribs across a pedal's face, from `top` down.
void pedalRibs(GameObject* face, float width, float top, int count, float pitch) {
  for (int i = 0; i < count; ++i)
    decor(face, "Rib", {0, top - float(i) * pitch, width, pitch * 0.38f}, colors::Ink.withAlpha(0.26f), pitch * 0.19f);
}

// A dark panel with a soft edge, the body of every window of the HUD.
GameObject* window(GameObject* parent, std::string name, Box box) {
  GameObject* o = kit::element(parent, std::move(name), box);
  kit::panel(o, "Edge", {0, 0, box.w, box.h}, colors::PanelEdge.withAlpha(0.96f), 28);  // takes the taps on it
  kit::gradient(o, "Back", {0, 0, box.w - 8, box.h - 8}, colors::Panel.withAlpha(0.97f), colors::Dark.withAlpha(0.97f), 24)
      ->raycastTarget = false;
  return o;
}

// A window's title on a yellow band with a strip of hazard stripes under it; returns where the
// window's content can start, below the stripes (from the window's centre).
float titleBand(GameObject* win, Box box, const std::string& title) {
  float top = box.h / 2, bandH = 66, inset = 12;
  float y = top - inset - bandH / 2;
  kit::gradient(win, "TitleBand", {0, y, box.w - 2 * inset, bandH}, colors::Yellow, Color::hex(0xf5a516), 18)
      ->raycastTarget = false;
  kit::label(win, "Title", title, 36, {0, y, box.w - 60, bandH}, colors::Ink)->shadowOffset = {};
  float stripesY = y - bandH / 2 - 16;
  kit::stripes(win, "TitleStripes", {0, stripesY, box.w - 2 * inset - 40, 12}, 6)->raycastTarget = false;
  return stripesY - 6;
}

// A side view of a machine drawn from rounded blocks, for the help panels.
enum class Picture { DumpTruck, Roller };

// Machines without a picture of their own borrow the nearest one.
Picture pictureOf(Machine m) {
  return m == Machine::Roller || m == Machine::AsphaltPaver ? Picture::Roller : Picture::DumpTruck;
}

void wheel(GameObject* parent, Vec2 at, float d) {
  decor(parent, "Tyre", {at.x, at.y, d, d}, Color::hex(0x1f232b), d / 2);
  decor(parent, "Hub", {at.x, at.y, d * 0.42f, d * 0.42f}, Color::hex(0x9aa5b4), d * 0.21f);
}

void machinePicture(GameObject* parent, Box box, Picture m) {
  GameObject* o = kit::element(parent, "Machine", box);
  float s = box.w / 180;  // drawn for 180 units wide
  auto at = [s](float x, float y, float w, float h) { return Box{x * s, y * s, w * s, h * s}; };
  decor(o, "Shadow", at(0, -52, 176, 12), Color::black().withAlpha(0.3f), 6 * s);
  if (m == Picture::DumpTruck) {
    decor(o, "Chassis", at(2, -18, 164, 12), Color::hex(0x39414d), 4 * s);
    decor(o, "Bed", at(-26, 14, 112, 50), colors::Orange, 7 * s);
    decor(o, "BedRim", at(-26, 36, 118, 8), Color::hex(0xd4601a), 4 * s);
    for (float x : {-62.0f, -38.0f, -14.0f, 10.0f})
      decor(o, "BedRib", at(x, 12, 5, 36), Color::hex(0xd4601a), 2 * s);
    decor(o, "Cab", at(55, 10, 50, 60), colors::Yellow, 9 * s);
    decor(o, "Window", at(60, 22, 28, 24), Color::hex(0x9fd3f0), 5 * s);
    decor(o, "Beacon", at(48, 44, 12, 8), colors::Orange, 4 * s);
    for (float x : {-56.0f, -24.0f, 56.0f}) wheel(o, {x * s, -30 * s}, 36 * s);
  } else {
    decor(o, "Body", at(18, 4, 112, 42), colors::Yellow, 9 * s);
    decor(o, "Roof", at(36, 52, 72, 9), Color::hex(0x39414d), 4 * s);
    for (float x : {6.0f, 64.0f}) decor(o, "Post", at(x, 36, 6, 30), Color::hex(0x39414d), 2 * s);
    decor(o, "Seat", at(40, 30, 22, 12), Color::hex(0x39414d), 4 * s);
    decor(o, "Yoke", at(-48, -2, 40, 12), colors::Yellow, 4 * s);
    decor(o, "Drum", at(-52, -18, 68, 68), Color::hex(0x2b3039), 34 * s);
    decor(o, "DrumFace", at(-52, -18, 56, 56), Color::hex(0x9aa5b4), 28 * s);
    decor(o, "DrumHub", at(-52, -18, 18, 18), Color::hex(0x56657a), 9 * s);
    wheel(o, {56 * s, -26 * s}, 46 * s);
  }
}

constexpr Box kHelpBox{W / 2, H / 2, 560, 460};

kit::ButtonStyle okStyle() {
  kit::ButtonStyle s;
  s.fontSize = 38;
  return s;
}

// A help panel: title, a picture of the machine, the level's task and the OK button that the
// manager's handler closes it with.
GameObject* helpPanel(GameObject* hud, const std::string& name, const std::string& title, const std::string& body,
                      Picture machine, eng::Behaviour* target, const std::string& handler) {
  GameObject* win = window(hud, name, kHelpBox);
  float below = titleBand(win, kHelpBox, title);
  float bottom = -kHelpBox.h / 2 + 20 + 42;
  float mid = (below + bottom + 42) / 2;
  machinePicture(win, {-165, mid, 170, 130}, machine);
  eng::Text* text = kit::label(win, "Task", body, 27, {100, mid, 320, below - bottom - 50}, colors::Light,
                               eng::TextAlign::Left);
  text->wrap = true;
  kit::button(win, "HelpOK", "OK", {0, bottom, 240, 84}, target, handler, {}, okStyle());
  win->setActive(false);
  return win;
}

// The first level's "how to drive" panel: each control beside what it does.
GameObject* firstHelpPanel(GameObject* hud, Helpnew* helpnew) {
  GameObject* win = window(hud, "FirstHelp", kHelpBox);
  float below = titleBand(win, kHelpBox, "How to drive");
  const float iconX = -215, pitch = 58;
  float y = below - 36;
  const char* lines[] = {"Hold the yellow pedal to drive.", "The red pedal brakes. Keep holding it to reverse.",
                         "Steer with the arrows, or pick the wheel in the pause menu.",
                         "The button at the top right pauses the game."};
  for (int i = 0; i < 4; ++i, y -= pitch) {
    GameObject* icon = kit::element(win, "Icon" + std::to_string(i + 1), {iconX, y, 90, 52});
    switch (i) {
      case 0:
        decor(icon, "Pedal", {0, 0, 30, 52}, colors::Yellow, 8);
        pedalRibs(icon, 18, 14, 3, 14);
        break;
      case 1:
        decor(icon, "Pedal", {0, -4, 40, 42}, colors::Red, 8);
        pedalRibs(icon, 26, 4, 2, 14);
        break;
      case 2:
        for (float side : {-1.0f, 1.0f}) {
          decor(icon, "Key", {side * 23, 0, 42, 42}, colors::Dark.withAlpha(0.9f), 10);
          eng::Image* a = sprite(icon, "Arrow", {side * 23, 0, 26, 26}, arrowSprite(), colors::Yellow);
          if (side < 0) a->uvRect = {1, 0, -1, 1};
        }
        break;
      default: {
        eng::Image* key = decor(icon, "Key", {0, 0, 46, 46}, colors::Yellow, 12);
        pauseSign(&key->gameObject(), 22, colors::Ink);
      }
    }
    kit::label(win, "Line" + std::to_string(i + 1), lines[i], 23, {45, y, 400, pitch}, colors::Light,
               eng::TextAlign::Left)
        ->wrap = true;
  }
  kit::ButtonStyle style = okStyle();
  style.fontSize = 34;
  kit::button(win, "HelpOK", "LET'S GO", {0, -kHelpBox.h / 2 + 20 + 42, 260, 84}, helpnew, "Help", {}, style);
  win->setActive(false);
  return win;
}

// A meter card of the top left: an icon, a caption and a bar; returns the bar's fill.
eng::Image* meterCard(GameObject* parent, const std::string& name, float row, std::shared_ptr<eng::Texture> icon,
                      Color iconTint, const std::string& caption, Color fill, GameObject** made) {
  const Box box{kMargin + 170, H - kMargin - 32 - row * 74, 340, 64};
  GameObject* card = kit::anchor(kit::element(parent, name, box), kTopLeft);
  decor(card, "Back", {0, 0, box.w, box.h}, colors::Dark.withAlpha(0.72f), 32);
  decor(card, "IconBack", {-138, 0, 52, 52}, colors::Panel, 26);
  sprite(card, "Icon", {-138, 0, 36, 36}, std::move(icon), iconTint);
  kit::label(card, "Caption", caption, 17, {28, 13, 240, 20}, colors::Muted, eng::TextAlign::Left);
  eng::Image* f = kit::bar(card, "Bar", {28, -10, 240, 22}, {colors::Dark, fill});
  if (made) *made = card;
  return f;
}

eng::Button* pedal(GameObject* controls, const std::string& name, const std::string& caption, Box box, Color face,
                   int ribs) {
  kit::ButtonStyle style;
  style.face = face;
  style.radius = 24;
  eng::Button* b = kit::button(controls, name, "", box, nullptr, "", {}, style);
  kit::anchor(&b->gameObject(), kBottomRight);
  float faceH = box.h - 8;
  pedalRibs(faceOf(b), box.w - 44, faceH / 2 - 34, ribs, 30);
  kit::label(faceOf(b), name + "Caption", caption, 22, {0, -faceH / 2 + 26, box.w - 20, 30}, colors::Ink)
      ->shadowOffset = {};
  return b;
}

eng::Button* steerButton(GameObject* controls, const std::string& name, Box box, bool pointsLeft) {
  kit::ButtonStyle style;
  style.face = Color::hex(0x2b3646).withAlpha(0.94f);
  style.radius = 34;
  eng::Button* b = kit::button(controls, name, "", box, nullptr, "", {}, style);
  kit::anchor(&b->gameObject(), kBottomLeft);
  decor(faceOf(b), "Ring", {0, 0, box.w - 14, box.h - 22}, colors::Yellow.withAlpha(0.18f), 28);
  eng::Image* a = sprite(faceOf(b), name + "Arrow", {pointsLeft ? -4.0f : 4.0f, 0, 70, 70}, arrowSprite(), colors::Yellow);
  if (pointsLeft) a->uvRect = {1, 0, -1, 1};
  return b;
}

// A box laid out on the canvas, moved to count from the centre of a full-screen group.
Box inScreenGroup(Box b) { return {b.x - W / 2, b.y - H / 2, b.w, b.h}; }

GameObject* drivingControls(GameObject* hud, MainLevelHud& out) {
  // A group as large as the layout: its children are placed on the canvas and each keeps to its corner.
  GameObject* controls = kit::element(hud, "mobilecontrols", {W / 2, H / 2, W, H});
  const float pedalW = 140;
  Box acc{W - kMargin - pedalW / 2, kMargin + 130, pedalW, 260};
  Box brk{acc.x - pedalW / 2 - 28 - 80, kMargin + 90, 160, 180};
  out.accelerator = pedal(controls, "Accelerator", "GAS", inScreenGroup(acc), colors::Yellow, 6);
  out.brake = pedal(controls, "Brake", "BRAKE", inScreenGroup(brk), colors::Red, 3);

  const float key = 150;
  out.left = steerButton(controls, "Left", inScreenGroup({kMargin + key / 2, kMargin + key / 2, key, key}), true);
  out.right =
      steerButton(controls, "Right", inScreenGroup({kMargin + key * 1.5f + 26, kMargin + key / 2, key, key}), false);

  TurningImage* wheelImage =
      turningImage(controls, "SteeringWheel", inScreenGroup({kMargin + 140, kMargin + 140, 280, 280}), wheelSprite());
  kit::anchor(&wheelImage->gameObject(), kBottomLeft);
  out.wheel = wheelImage->gameObject().addComponent<eng::SteeringWheelWidget>();

  bool wheelMode = eng::mobileControlMode.get() == eng::kSteeringWheel;
  out.left->gameObject().setActive(!wheelMode);
  out.right->gameObject().setActive(!wheelMode);
  wheelImage->gameObject().setActive(wheelMode);

  out.drive = controls->addComponent<eng::OnScreenDriveControls>();
  out.drive->accelerator = out.accelerator;
  out.drive->brake = out.brake;
  out.drive->left = out.left;
  out.drive->right = out.right;
  out.drive->wheel = out.wheel;
  return controls;
}

GameObject* pausePanel(GameObject* hud, pausemenu* pause, MainLevelHud& out) {
  GameObject* menu = kit::element(hud, "ResumeMenuParent", {W / 2, H / 2, W, H});
  kit::fillScreen(menu);
  menu->addComponent<eng::Image>(colors::Dark.withAlpha(0.55f));  // dims the frozen level, takes the taps

  const Box box{0, 0, 840, 500};
  GameObject* win = window(menu, "PausePanel", box);
  float below = titleBand(win, box, "PAUSED");

  kit::ButtonStyle primary;
  primary.fontSize = 36;
  kit::ButtonStyle secondary;
  secondary.face = colors::Steel;
  secondary.text = colors::Light;
  secondary.fontSize = 30;
  const float colX = -195;
  kit::button(win, "Resume", "RESUME", {colX, below - 58, 340, 90}, pause, "OnButtonClick", "Resume", primary);
  kit::button(win, "Retry", "RETRY", {colX, below - 156, 340, 76}, pause, "OnButtonClick", "Retry", secondary);
  kit::button(win, "Home", "HOME", {colX, below - 246, 340, 76}, pause, "OnButtonClick", "Home", secondary);

  // The steering the driving controls show.
  const float rowY = -box.h / 2 + 58;
  kit::label(win, "SteeringCaption", "Steering", 24, {-220, rowY, 150, 50}, colors::Muted, eng::TextAlign::Right);
  kit::ButtonStyle choice = secondary;
  choice.fontSize = 26;
  auto* steering = win->addComponent<SteeringChoice>();
  steering->add(kit::button(win, "Steer", "WHEEL", {-25, rowY, 200, 64}, pause, "OnButtonClick", "Steer", choice),
                eng::kSteeringWheel);
  steering->add(kit::button(win, "Arrow", "ARROWS", {195, rowY, 200, 64}, pause, "OnButtonClick", "Arrow", choice),
                eng::kTouchButtons);

  // The site map.
  const float mapX = 215, mapSize = 250, mapY = below - 26 - mapSize / 2;
  kit::label(win, "MapCaption", "SITE MAP", 18, {mapX, below - 12, mapSize, 20}, colors::Muted);
  eng::Image* map = kit::panel(win, "MiniMap", {mapX, mapY, mapSize, mapSize}, Color::hex(0x2c3d2f), 18);
  map->raycastTarget = false;
  GameObject* mapObject = &map->gameObject();
  // A line every 50 m, brighter through the origin.
  for (int k = -2; k <= 2; ++k) {
    Color line = Color::white().withAlpha(k == 0 ? 0.2f : 0.08f);
    float at = float(k) * 50, thick = k == 0 ? 3.0f : 2.0f;
    decor(mapObject, "GridX", {at, 0, thick, mapSize - 16}, line);
    decor(mapObject, "GridY", {0, at, mapSize - 16, thick}, line);
  }
  kit::label(mapObject, "North", "N", 18, {0, mapSize / 2 - 16, 30, 24}, colors::Yellow);
  auto* siteMap = mapObject->addComponent<SiteMap>();
  siteMap->marker = &turningImage(mapObject, "MapMarker", {0, 0, 30, 30}, markerSprite())->gameObject();
  siteMap->reach = mapSize / 2 - 16;
  out.miniMap = mapObject;

  menu->setActive(false);
  return menu;
}

// The countdown at the top: a clock and the minutes and seconds left.
eng::Text* timerDisplay(GameObject* hud) {
  // Below the top banner strip (60 high), where the adverts put it.
  GameObject* box = kit::anchor(kit::element(hud, "TimerBox", {W / 2, H - 72 - 36, 236, 72}), kTop);
  decor(box, "Back", {0, 0, 236, 72}, colors::Dark.withAlpha(0.72f), 36);
  sprite(box, "Clock", {-76, 0, 38, 38}, clockSprite(), colors::Yellow);
  eng::Text* t = kit::label(box, "Timer", "", 44, {22, 0, 160, 64}, colors::Light);
  t->outlineWidth = 3;
  t->outlineColor = colors::Ink;
  t->shadowOffset = {0, -3};
  return t;
}

eng::Text* speedometer(GameObject* hud) {
  GameObject* box = kit::anchor(kit::element(hud, "Speedometer", {W / 2, kMargin + 44, 170, 88}), kBottom);
  decor(box, "Back", {0, 0, 170, 88}, colors::Dark.withAlpha(0.72f), 24);
  eng::Text* t = kit::label(box, "Speed", "0", 44, {0, 10, 160, 50}, colors::Light);
  kit::label(box, "Unit", "km/h", 18, {0, -26, 160, 22}, colors::Yellow);
  box->addComponent<SpeedReadout>()->text = t;
  return t;
}

GameObject* pauseButton(GameObject* hud, pausemenu* pause) {
  const float size = 92;
  kit::ButtonStyle style;
  style.radius = 24;
  eng::Button* b = kit::button(hud, "Pause", "", {W - kMargin - size / 2, H - kMargin - size / 2, size, size}, pause,
                               "OnButtonClick", "Pause", style);
  kit::anchor(&b->gameObject(), kTopRight);
  pauseSign(faceOf(b), 38, colors::Ink);
  return &b->gameObject();
}

}  // namespace

MainLevelHud buildMainLevelHud(GameManager* gm, Helpnew* helpnew, pausemenu* pause, TimeManager* timer,
                               playerHealthbarNew* pickups) {
  MainLevelHud out;
  out.root = kit::makeCanvas("HUD", 10);
  GameObject* hud = out.root;

  // Back to front: the meters, the controls, then the windows over them.
  out.timer = timerDisplay(hud);
  out.speed = speedometer(hud);
  meterCard(hud, "Health", 0, heartSprite(), colors::Red, "HEALTH", colors::Green, &out.health);
  out.materialsFill = meterCard(hud, "Health2", 1, crateSprite(), Color::white(), "Materials", colors::Yellow, &out.health2);
  out.materialsFill->fillAmount = 0;  // empty until the first crate
  out.mobilecontrols = drivingControls(hud, out);
  out.pauseButton = pauseButton(hud, pause);

  auto* row = hud->addComponent<HelpPanelRow>();
  // One panel per level, named after it; a level the table sends to another level's panel still
  // has its own, which its dismiss handler closes.
  for (const LevelRow& level : levelTable()) {
    std::string n = std::to_string(level.number);
    out.help[size_t(level.number)] = helpPanel(hud, "help" + n, helpPanelTitle(level.number), level.help,
                                               pictureOf(level.machine), gm, "Help" + n);
    row->panels.push_back(out.help[size_t(level.number)]);
  }
  const LevelRow& nine = *levelRow(9);
  out.help9new = helpPanel(hud, "help9new", nine.title, nine.help, pictureOf(nine.machine), gm, "Help9new");
  out.firstHelp = firstHelpPanel(hud, helpnew);
  row->panels.push_back(out.help9new);
  row->panels.push_back(out.firstHelp);

  out.pausePanel = pausePanel(hud, pause, out);

  if (gm) {
    gm->help = out.help;
    gm->help9new = out.help9new;
    gm->mobilecontrols = out.mobilecontrols;
    gm->Health = out.health;
    gm->Health2 = out.health2;
  }
  if (helpnew) {
    helpnew->help = out.firstHelp;
    helpnew->controls = out.mobilecontrols;
  }
  if (pause) {
    pause->Pausemenu = out.pauseButton;
    pause->ResumeMenuParent = out.pausePanel;
    pause->controls = out.mobilecontrols;
  }
  if (timer) timer->TimerText = out.timer;
  if (pickups) pickups->HealthBar = out.materialsFill;
  return out;
}

GameObject* buildHealthBar(GameObject* canvasParent, playerHealthbar* bar) {
  GameObject* card = nullptr;
  eng::Image* fill = meterCard(canvasParent, "HealthBar", 0, heartSprite(), colors::Red, "HEALTH", colors::Green, &card);
  if (bar) bar->HealthBar = fill;
  return card;
}
