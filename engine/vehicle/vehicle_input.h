// Driving inputs from every source at once: keyboard, the first game controller, the on-screen
// controls and a programmatic source (the autopilot). Per axis the strongest input wins, so an
// idle source never overrides a busy one.
#pragma once

#include <span>

#include "engine/core/math.h"
#include "engine/core/run_static.h"

namespace eng {

struct VehicleInput {
  float throttle = 0;  // [0, 1]
  float brake = 0;     // [0, 1]; held while stopped or slow it reverses
  float steer = 0;     // [-1, 1], positive right
  bool handbrake = false;
};

// Per axis the strongest source: the largest throttle and brake, the steer farthest from centre
// (the earlier source on a tie), handbrake if any holds it. Values are clamped to their ranges.
VehicleInput combineInputs(std::span<const VehicleInput> sources);

// What the on-screen controls hold this frame; the UI layer writes it.
struct OnScreenControls {
  bool accelerator = false;
  bool brake = false;
  bool left = false;
  bool right = false;
  float wheelAngle = 0;      // degrees the steering wheel is turned, positive right
  float wheelMaxAngle = 90;  // degrees at full lock
  Vec2 joystick;             // [-1, 1] each
};

// Which on-screen steering the player picked in the settings.
enum MobileControlMode { kTouchButtons = 0, kGyro = 1, kSteeringWheel = 2, kJoystick = 3 };

// The on-screen controls of this run and the chosen mode.
inline RunStatic<OnScreenControls> onScreenControls{};
inline RunStatic<int> mobileControlMode{kTouchButtons};

// Arrows or WASD, space for the handbrake; the steer is the keys' direction, -1, 0 or 1.
VehicleInput readKeyboard();
// Right trigger throttle, left trigger brake, left stick steering, A handbrake.
VehicleInput readGamepad();
// The accelerator and brake pedals, and the steering the mode selects: left/right buttons (their
// direction, -1, 0 or 1), the device tilt, the wheel angle over its full lock, or the joystick's x.
VehicleInput readOnScreen(const OnScreenControls& controls, int mode, float tilt);

// How a steer key or arrow button, which is only down or up, turns into a steer value.
struct HeldSteerRamp {
  float first = 0.25f;        // the steer a key gives the moment it goes down
  float fullSeconds = 0.6f;   // held this long, it grows to full
  float returnPerSecond = 6;  // let go, the steer falls back this much a second
};
inline constexpr HeldSteerRamp kHeldSteerRamp{};

// The next steer of an on-or-off control from its last one, `held` (-1 left, 0, 1 right) and the
// step: a held key grows from a small first amount to full, slowly at first, so a tap corrects a
// little and a hold turns hard; let go, it falls back to centre faster than it grew; the other key
// swings it back through the centre and on without a pause. A pure function of the last value, so
// a replay steers the same.
float rampHeldSteer(float last, int held, float dt, const HeldSteerRamp& ramp = kHeldSteerRamp);

// The player's controls that were already down when a machine was handed the controls: each is
// ignored until it is let go, so the key still held for the last machine does not drive this one
// off the road; pressed again, it works at once. The device's tilt is no control held down and
// always steers.
struct HeldOver {
  bool throttle = false, brake = false, left = false, right = false, handbrake = false;
  // Everything counts as held over; what is not down on the next read is cleared at once.
  static HeldOver all() { return {true, true, true, true, true}; }
};

// All the player's sources combined with `programmatic` (the autopilot). The steer keys and the
// arrow buttons go through rampHeldSteer: `heldSteer` is its value, kept by the caller from one
// fixed step of `dt` seconds to the next. With `heldOver`, its controls are ignored while still
// down and cleared from it once up.
VehicleInput readPlayerInput(const VehicleInput& programmatic, float& heldSteer, float dt, HeldOver* heldOver = nullptr);

}  // namespace eng
