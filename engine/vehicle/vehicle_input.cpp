#include "engine/vehicle/vehicle_input.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/input/input.h"

namespace eng {

namespace {
constexpr float kStickDeadZone = 0.15f;  // a resting stick drifts a little

float deadZone(float v) { return std::fabs(v) < kStickDeadZone ? 0.0f : v; }
}  // namespace

VehicleInput combineInputs(std::span<const VehicleInput> sources) {
  VehicleInput out;
  for (const VehicleInput& s : sources) {
    out.throttle = std::max(out.throttle, clamp01(s.throttle));
    out.brake = std::max(out.brake, clamp01(s.brake));
    float steer = std::clamp(s.steer, -1.0f, 1.0f);
    if (std::fabs(steer) > std::fabs(out.steer)) out.steer = steer;
    out.handbrake = out.handbrake || s.handbrake;
  }
  return out;
}

VehicleInput readKeyboard() {
  VehicleInput in;
  in.throttle = Input::key(Key::Up) || Input::key(Key::W) ? 1.0f : 0.0f;
  in.brake = Input::key(Key::Down) || Input::key(Key::S) ? 1.0f : 0.0f;
  float left = Input::key(Key::Left) || Input::key(Key::A) ? 1.0f : 0.0f;
  float right = Input::key(Key::Right) || Input::key(Key::D) ? 1.0f : 0.0f;
  in.steer = right - left;
  in.handbrake = Input::key(Key::Space);
  return in;
}

VehicleInput readGamepad() {
  VehicleInput in;
  in.throttle = Input::padAxis(PadAxis::TriggerRight);
  in.brake = Input::padAxis(PadAxis::TriggerLeft);
  in.steer = deadZone(Input::padAxis(PadAxis::LeftX));
  in.handbrake = Input::padButton(PadButton::A);
  return in;
}

VehicleInput readOnScreen(const OnScreenControls& c, int mode, float tilt) {
  VehicleInput in;
  in.throttle = c.accelerator ? 1.0f : 0.0f;
  in.brake = c.brake ? 1.0f : 0.0f;
  switch (mode) {
    case kGyro: in.steer = tilt; break;
    case kSteeringWheel: in.steer = c.wheelMaxAngle > 0 ? c.wheelAngle / c.wheelMaxAngle : 0.0f; break;
    case kJoystick: in.steer = c.joystick.x; break;
    default: in.steer = (c.right ? 1.0f : 0.0f) - (c.left ? 1.0f : 0.0f); break;
  }
  in.steer = std::clamp(in.steer, -1.0f, 1.0f);
  return in;
}

float rampHeldSteer(float last, int held, float dt, const HeldSteerRamp& ramp) {
  assert(held >= -1 && held <= 1 && dt >= 0 && "a direction and a step");
  float size = std::fabs(last);
  if (held == 0 || last * float(held) < 0) {
    // Back towards the centre, and from the first amount straight to it, as it came, or on
    // through it to the other key's first amount.
    size -= ramp.returnPerSecond * dt;
    if (size > ramp.first) return std::copysign(size, last);
    return float(held) * ramp.first;
  }
  // Growing by a constant factor keeps a short hold small and still reaches full in time.
  float growth = std::pow(1 / ramp.first, dt / ramp.fullSeconds);
  return float(held) * std::clamp(size * growth, ramp.first, 1.0f);
}

// Clears from `h` what no source holds down any more, and silences in every source what it
// still holds.
void ignoreHeldOver(HeldOver& h, std::span<VehicleInput* const> sources) {
  bool throttle = false, brake = false, left = false, right = false, handbrake = false;
  for (const VehicleInput* s : sources) {
    throttle = throttle || s->throttle > 0;
    brake = brake || s->brake > 0;
    left = left || s->steer < 0;
    right = right || s->steer > 0;
    handbrake = handbrake || s->handbrake;
  }
  h = {h.throttle && throttle, h.brake && brake, h.left && left, h.right && right, h.handbrake && handbrake};
  for (VehicleInput* s : sources) {
    if (h.throttle) s->throttle = 0;
    if (h.brake) s->brake = 0;
    if ((h.left && s->steer < 0) || (h.right && s->steer > 0)) s->steer = 0;
    if (h.handbrake) s->handbrake = false;
  }
}

VehicleInput readPlayerInput(const VehicleInput& programmatic, float& heldSteer, float dt, HeldOver* heldOver) {
  VehicleInput keys = readKeyboard();
  VehicleInput pad = readGamepad();
  VehicleInput screen = readOnScreen(onScreenControls, mobileControlMode, Input::tilt());
  if (heldOver) {
    float tilt = mobileControlMode == kGyro ? std::exchange(screen.steer, 0.0f) : 0.0f;
    VehicleInput* const held[] = {&keys, &pad, &screen};
    ignoreHeldOver(*heldOver, held);
    if (mobileControlMode == kGyro) screen.steer = tilt;
  }
  // The keys and the arrow buttons are one on-or-off steering; both held the same way count once.
  float held = keys.steer;
  if (mobileControlMode == kTouchButtons) {
    held += screen.steer;
    screen.steer = 0;
  }
  heldSteer = rampHeldSteer(heldSteer, held > 0 ? 1 : held < 0 ? -1 : 0, dt);
  keys.steer = heldSteer;
  const VehicleInput sources[] = {keys, pad, screen, programmatic};
  return combineInputs(sources);
}

}  // namespace eng
