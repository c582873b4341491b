/*
 * Freezes and resumes the level through the engine's time scale, which is also the menu's only
 * record of being paused: Update reads it to decide which way the back key goes. Start hides the
 * panel, and from then on the panel and the pause button are shown in turn. OnButtonClick picks
 * its action by the exact button name and ignores a name it does not know.
 */
#include "src/level/pause_menu.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/services/ventro_data.h"

namespace {
void show(eng::GameObject* o, bool on) {
  // A null slot is skipped, so the menu's objects are optional.
  if (o) o->setActive(on);
}
}  // namespace

pausemenu::pausemenu() { method("OnButtonClick", &pausemenu::OnButtonClick); }

void pausemenu::Start() { show(ResumeMenuParent, false); }

void pausemenu::Update() {
  if (!eng::Input::backKeyDown()) return;
  // The back key neither asks for an advert nor touches the driving controls.
  if (eng::Time::timeScale() == 0) {
    eng::Time::setTimeScale(1);
    show(ResumeMenuParent, false);
    show(Pausemenu, true);
  } else {
    eng::Time::setTimeScale(0);
    show(Pausemenu, false);
    show(ResumeMenuParent, true);
  }
}

void pausemenu::OnButtonClick(const std::string& name) {
  if (name == "Pause") {
    if (VentroData* hub = VentroData::hub().mee) hub->Show_Ad(VentroData::hub().AddDelay_ls, "LS");
    eng::Time::setTimeScale(0);
    show(Pausemenu, false);
    show(ResumeMenuParent, true);
    show(controls, false);
  } else if (name == "Resume") {
    eng::Time::setTimeScale(1);
    show(ResumeMenuParent, false);
    show(Pausemenu, true);
    show(controls, true);
  } else if (name == "Retry") {
    eng::Time::setTimeScale(1);
    goThroughLoading(scenes::MainLevel);
    show(controls, true);
    show(ResumeMenuParent, false);
  } else if (name == "Home") {
    eng::Time::setTimeScale(1);
    goThroughLoading(scenes::MenuNew);
  } else if (name == "Steer" || name == "Arrow") {
    // Choosing a steering mode also ends the pause, just as Resume does.
    eng::Time::setTimeScale(1);
    show(ResumeMenuParent, false);
    show(Pausemenu, true);
    show(controls, true);
    eng::mobileControlMode = name == "Steer" ? eng::kSteeringWheel : eng::kTouchButtons;
  }
}
