/*
 * Both buttons run the same resume steps and differ only in the control mode they leave in the
 * engine's global mobileControlMode.
 */
#include "src/menus/settings_btns.h"

#include "engine/core/time.h"
#include "engine/vehicle/vehicle_input.h"

namespace {
void show(eng::GameObject* o, bool on) {
  // Unset objects are skipped, so a screen may leave out some of them.
  if (o) o->setActive(on);
}
}  // namespace

SettingsBtns::SettingsBtns() {
  method("Steering", &SettingsBtns::Steering);
  method("Arrows", &SettingsBtns::Arrows);
}

void SettingsBtns::Steering() { resumeWith(eng::kSteeringWheel); }
void SettingsBtns::Arrows() { resumeWith(eng::kTouchButtons); }

void SettingsBtns::resumeWith(int mode) {
  eng::Time::setTimeScale(1);
  show(Resumemenu, false);
  show(minimap, true);
  show(controls, true);
  eng::mobileControlMode = mode;
}
