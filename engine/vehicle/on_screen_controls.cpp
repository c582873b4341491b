#include "engine/vehicle/on_screen_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_input.h"

namespace eng {

float SteeringWheelWidget::bearing(Vec2 at) const {
  Rect r = gameObject().getComponent<UIRect>()->canvasRect();
  Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
  // Clockwise from straight up, so turning the wheel right is positive.
  return std::atan2(at.x - c.x, at.y - c.y) * kRad2Deg;
}

void SteeringWheelWidget::pointerDown(Vec2 at) {
  held_ = true;
  lastBearing_ = bearing(at);
}

void SteeringWheelWidget::pointerDrag(Vec2 at, Vec2) {
  float b = bearing(at);
  angle_ = std::clamp(angle_ + wrapAngle180(b - lastBearing_), -maxAngle, maxAngle);
  lastBearing_ = b;
}

void SteeringWheelWidget::pointerUp(Vec2, bool) { held_ = false; }

void SteeringWheelWidget::Update() {
  if (!held_) {
    float step = returnSpeed * Time::unscaledDeltaTime();
    angle_ = std::fabs(angle_) <= step ? 0 : angle_ - std::copysign(step, angle_);
  }
  float shown = held_ || std::fabs(angle_) >= std::fabs(shownAngle) ? angle_ : shownAngle;
  transform().setLocalEulerAngles({0, 0, -shown});
}

void OnScreenDriveControls::Update() {
  bool wheelMode = mobileControlMode.get() == kSteeringWheel;
  if (left) left->gameObject().setActive(!wheelMode);
  if (right) right->gameObject().setActive(!wheelMode);
  if (wheel) wheel->gameObject().setActive(wheelMode);
  OnScreenControls& c = onScreenControls.ref();
  c.accelerator = accelerator && accelerator->held();
  c.brake = brake && brake->held();
  c.left = left && left->held();
  c.right = right && right->held();
  c.wheelAngle = wheel && wheelMode ? wheel->angle() : 0;
  c.wheelMaxAngle = wheel ? wheel->maxAngle : 90;
  showWhatTheVehicleIsTold();
}

void OnScreenDriveControls::showWhatTheVehicleIsTold() {
  constexpr float kPressed = 0.5f;  // a pedal past half counts as pressed
  // Steering counts from below a tapped key's first amount, so the arrow lights with the key.
  constexpr float kSteered = kHeldSteerRamp.first * 0.6f;
  VehicleController* v = VehicleController::current();
  VehicleInput told = v ? v->input() : VehicleInput{};
  if (accelerator) accelerator->heldElsewhere = told.throttle > kPressed;
  if (brake) brake->heldElsewhere = told.brake > kPressed;
  if (left) left->heldElsewhere = told.steer < -kSteered;
  if (right) right->heldElsewhere = told.steer > kSteered;
  if (wheel) wheel->shownAngle = told.steer * wheel->maxAngle;
}

// Hidden controls hold nothing: the truck must not keep driving on a button no one can see.
void OnScreenDriveControls::OnDisable() { onScreenControls = OnScreenControls{}; }

}  // namespace eng
