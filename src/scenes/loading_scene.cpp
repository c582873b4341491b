// "Loading": the loading screen that opens the scene named in Loading::levelName. A loaded dump
// truck on a stretch of road, "Loading...", a progress bar that a small truck drives along, and a
// tip for the road ahead.
#include <string>
#include <vector>

#include "engine/core/run_static.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/menus/menu_music.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/scenes.h"

namespace {

using eng::Color;
using eng::GameObject;
using kit::Box;
namespace colors = kit::colors;

constexpr float kBarX = 640, kBarY = 160, kBarWidth = 640, kBarHeight = 34;

const std::vector<std::string>& tips() {
  static const std::vector<std::string> all = {
      "Tip: a truck is parked only when both its ends are inside the bay.",
      "Tip: keep an eye on the clock \u2014 every site has a deadline.",
      "Tip: bumping into traffic and barriers wears your health down.",
      "Tip: drive over the marked ground to lay the new road.",
      "Tip: finish a level to open the next site.",
  };
  return all;
}

// Fills the bar from the loading screen's wait and drives the little truck along it.
class LoadingProgressBar : public eng::Behaviour {
 public:
  Loading* loading = nullptr;
  eng::Image* fill = nullptr;
  eng::Text* percent = nullptr;
  GameObject* rider = nullptr;

  void Start() override { show(); }
  void LateUpdate() override { show(); }

 private:
  void show() {
    float p = loading ? loading->progress() : 0;
    if (fill) fill->fillAmount = p;
    if (percent) percent->text = std::to_string(int(p * 100 + 0.5f)) + "%";
    if (rider) {
      eng::Vec3 at = rider->transform().localPosition();
      at.x = -kBarWidth / 2 + p * kBarWidth;
      rider->transform().setLocalPosition(at);
    }
  }
};

void wheel(GameObject* parent, const std::string& name, float x, float y, float d) {
  kit::panel(parent, name, {x, y, d, d}, colors::Ink, d / 2);
  kit::panel(parent, name + "Rim", {x, y, d * 0.45f, d * 0.45f}, Color::hex(0x9aa3ad), d * 0.225f);
  kit::panel(parent, name + "Nut", {x, y, d * 0.14f, d * 0.14f}, colors::Ink, d * 0.07f);
}

// A side view of a loaded dump truck facing right, about 560 x 280, centred on `at`.
GameObject* truckArt(GameObject* parent, const std::string& name, Box at) {
  GameObject* t = kit::element(parent, name, at);
  Color orange = colors::Orange, orangeDark = Color::hex(0xd4621a);
  kit::panel(t, name + "Exhaust", {118, 96, 16, 84}, Color::hex(0x9aa3ad), 6);
  kit::panel(t, name + "Load", {-92, 78, 290, 70}, Color::hex(0x9b7b55), 35);
  kit::panel(t, name + "LoadTop", {-110, 100, 170, 44}, Color::hex(0xb08e66), 22);
  kit::panel(t, name + "Bed", {-92, 18, 320, 130}, orange, 14);
  for (float x : {-200.0f, -146.0f, -92.0f, -38.0f, 16.0f})
    kit::panel(t, name + "Rib", {x, 18, 12, 110}, orangeDark, 4);
  kit::panel(t, name + "BedLip", {-92, 80, 336, 14}, orangeDark, 6);
  kit::panel(t, name + "Chassis", {0, -62, 520, 28}, colors::Ink, 8);
  kit::panel(t, name + "Cab", {172, 4, 156, 160}, colors::Yellow, 22);
  kit::panel(t, name + "CabShade", {172, -58, 156, 36}, Color::hex(0xe0a010), 10);
  kit::panel(t, name + "Window", {186, 36, 96, 64}, Color::hex(0x8fd0f0), 12);
  kit::panel(t, name + "WindowShine", {172, 48, 30, 30}, Color::white().withAlpha(0.45f), 8);
  kit::panel(t, name + "Beacon", {160, 94, 30, 22}, colors::Orange, 8);
  kit::stripes(t, name + "Bumper", {262, -54, 30, 44}, 4);
  kit::panel(t, name + "Lamp", {254, -14, 14, 22}, Color::hex(0xfff2b0), 4);
  wheel(t, name + "WheelRear", -190, -92, 104);
  wheel(t, name + "WheelMiddle", -74, -92, 104);
  wheel(t, name + "WheelFront", 176, -92, 104);
  return t;
}

// A small truck that rides the progress bar.
GameObject* rider(GameObject* parent) {
  GameObject* r = kit::element(parent, "BarTruck", {-kBarWidth / 2, 34, 60, 34});
  kit::panel(r, "BarTruckBed", {-8, 2, 38, 20}, colors::Orange, 4);
  kit::panel(r, "BarTruckCab", {18, 4, 20, 26}, colors::Yellow, 5);
  kit::panel(r, "BarTruckWindow", {21, 9, 10, 9}, Color::hex(0x8fd0f0), 2);
  for (float x : {-18.0f, -2.0f, 20.0f}) {
    kit::panel(r, "BarTruckWheel", {x, -12, 15, 15}, colors::Ink, 7.5f);
    kit::panel(r, "BarTruckHub", {x, -12, 6, 6}, Color::hex(0x9aa3ad), 3);
  }
  return r;
}

}  // namespace

void buildLoadingScene() {
  // Nothing 3D to see; the camera only clears behind the screen.
  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  auto* camera = cam->addComponent<eng::Camera>();
  camera->clearFlags = eng::ClearFlags::SolidColor;
  camera->background = colors::Dark;

  GameObject* loadingObject = GameObject::create("Loading");
  auto* loading = loadingObject->addComponent<Loading>();
  // The menus' music goes on between menu screens and stops on the way into a level.
  if (Loading::levelName.get() != scenes::MainLevel) loadingObject->addComponent<MenuMusic>();

  GameObject* canvas = kit::makeCanvas("LoadingCanvas");
  eng::Image* sky = kit::gradient(canvas, "LoadingBackdrop", {640, 360, 1280, 720}, Color::hex(0x2c3e57),
                                  Color::hex(0x121820));
  kit::fillScreen(&sky->gameObject());

  // Hazard bands along the top and bottom edges, long enough for any screen shape.
  kit::anchor(&kit::stripes(canvas, "TopBand", {640, 706, 4000, 28})->gameObject(), {0.5f, 1});
  kit::anchor(&kit::stripes(canvas, "BottomBand", {640, 14, 4000, 28})->gameObject(), {0.5f, 0});

  // The road and the truck on it.
  GameObject* art = kit::element(canvas, "LoadingArt", {640, 470, 800, 320});
  kit::panel(art, "Road", {0, -150, 900, 34}, Color::hex(0x3a4150), 17);
  for (int i = 0; i < 7; ++i) kit::panel(art, "RoadDash", {-360 + float(i) * 120, -150, 56, 8}, colors::Yellow, 4);
  truckArt(art, "LoadingTruck", {0, 12, 560, 280});

  eng::Text* caption = kit::label(canvas, "LoadingText", "Loading...", 46, {640, 242, 600, 60}, colors::Light);
  caption->shadowOffset = {0, -3};

  GameObject* barGroup = kit::element(canvas, "LoadingBar", {kBarX, kBarY, kBarWidth, kBarHeight});
  eng::Image* fill = kit::bar(barGroup, "LoadingBarTrack", {0, 0, kBarWidth, kBarHeight},
                              {.back = Color::hex(0x0b0f15), .fill = colors::Yellow});
  fill->fillAmount = 0;
  eng::Text* percent = kit::label(barGroup, "LoadingPercent", "0%", 22, {0, 0, 120, kBarHeight}, colors::Light);
  percent->outlineWidth = 3;
  percent->outlineColor = colors::Ink;
  GameObject* truck = rider(barGroup);

  // Each visit shows the next tip.
  static eng::RunStatic<int> visit{0};
  const std::string& tip = tips()[size_t(visit.get()) % tips().size()];
  visit = visit.get() + 1;
  kit::label(canvas, "LoadingTip", tip, 24, {640, 88, 1100, 40}, colors::Muted);

  auto* progress = loadingObject->addComponent<LoadingProgressBar>();
  progress->loading = loading;
  progress->fill = fill;
  progress->percent = percent;
  progress->rider = truck;
}
