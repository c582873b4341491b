#include "src/scenes/levels/notice_plate.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "src/level/bays.h"
#include "src/level/health.h"
#include "src/level/site_notice.h"
#include "src/scenes/hud/pieces.h"
#include "src/scenes/prefabs/machine_controls.h"

namespace {

using namespace hud;

// Shows the current notice while it lasts and counts it down.
class NoticePlate : public eng::Behaviour {
 public:
  eng::GameObject* plate = nullptr;
  eng::Image* edge = nullptr;
  eng::Text* text = nullptr;

  // A notice left over from the level before is not this one's.
  void Start() override { notice::current.ref().secondsLeft = 0; }

  void LateUpdate() override {
    SiteNotice& n = notice::current.ref();
    n.secondsLeft -= eng::Time::deltaTime();
    bool on = n.secondsLeft > 0;
    plate->setActive(on);
    if (!on) return;
    text->text = n.text;
    edge->color = n.urgent ? colors::Red : colors::Green;
  }
};

constexpr float kHurrySeconds = 15;  // the mix's last seconds: the clock turns red

// The hot mix's time left, from the moment the strip starts to the moment it sets.
class MixClock : public eng::Behaviour {
 public:
  SandScaleanim* mix = nullptr;  // enabled as the paving starts
  eng::GameObject* plate = nullptr;
  eng::Image* edge = nullptr;
  eng::Text* text = nullptr;
  float left = SandScaleanim::kSeconds;

  void LateUpdate() override {
    bool running = mix && mix->isActiveAndEnabled() && !FinishZone::reached.get();
    plate->setActive(running && left > 0);
    if (!running) return;
    bool wasHurry = left <= kHurrySeconds;
    left -= eng::Time::deltaTime();
    int shown = std::max(0, int(std::ceil(left)));
    bool hurry = left <= kHurrySeconds;
    text->text = "Mix sets in " + std::to_string(shown) + " s";
    edge->color = hurry ? colors::Red : colors::Orange;
    text->color = hurry ? colors::Red : colors::Light;
    // Said once, as the last seconds begin, where the player looks.
    if (hurry && !wasHurry) notice::post("Hurry: the hot mix sets in " + std::to_string(shown) + " s!", 4, true);
  }
};

// A plate of the level's canvas: a coloured edge, a dark face and one line of text on it.
// `box` is from the screen's centre, and the plate keeps to the screen's edge at `side`.
eng::GameObject* plateWithText(eng::GameObject* canvas, const std::string& name, kit::Box box, eng::Vec2 side,
                               float fontSize, eng::Image** edge, eng::Text** text) {
  eng::GameObject* screen = kit::element(canvas, name + "Screen", {W / 2, H / 2, W, H});
  eng::GameObject* plate = kit::anchor(kit::element(screen, name, box), side);
  *edge = kit::panel(plate, name + "Edge", {0, 0, box.w, box.h}, colors::Green, box.h / 3.5f);
  (*edge)->raycastTarget = false;
  kit::panel(plate, name + "Back", {0, 0, box.w - 8, box.h - 8}, colors::Dark.withAlpha(0.92f), box.h / 4.5f)
      ->raycastTarget = false;
  *text = kit::label(plate, name + "Text", "", fontSize, {0, 0, box.w - 36, box.h - 12}, colors::Light);
  (*text)->wrap = true;
  plate->setActive(false);
  return plate;
}

// Low in the middle, over the machine's tail and just above the speedometer, between the
// steering and the pedals: the road ahead and the guide arrow stay in sight.
constexpr kit::Box kNoticeBox{0, -H / 2 + kMargin + kSpeedometerH + 8 + 50, 536, 100};
constexpr float kTimerHalfWidth = 118;  // the countdown's plate at the top centre

}  // namespace

void noticePlate(eng::GameObject* levelRoot) {
  eng::GameObject* canvas = prefab::levelCanvas(levelRoot, "NoticeCanvas");
  auto* shown = canvas->addComponent<NoticePlate>();
  shown->plate = plateWithText(canvas, "NoticePlate", kNoticeBox, kBottom, 26, &shown->edge, &shown->text);
}

void mixClock(eng::GameObject* levelRoot, eng::GameObject* strip) {
  eng::GameObject* canvas = prefab::levelCanvas(levelRoot, "MixClockCanvas");
  auto* clock = canvas->addComponent<MixClock>();
  clock->mix = strip->getComponent<SandScaleanim>();
  assert(clock->mix && "the strip carries the mix's deadline");
  // Beside the level's countdown, right of it: the two times read together.
  const kit::Box box{kTimerHalfWidth + 12 + 130, H / 2 - kTopStrip - 36, 260, 60};
  clock->plate = plateWithText(canvas, "MixClock", box, kTop, 26, &clock->edge, &clock->text);
}
