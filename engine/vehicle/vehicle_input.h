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

// Arrows or WASD, space for the handbrake.
VehicleInput readKeyboard();
// Right trigger throttle, left trigger brake, left stick steering, A handbrake.
VehicleInput readGamepad();
// The accelerator and brake pedals, and the steering the mode selects: left/right buttons, the
// device tilt, the wheel angle over its full lock, or the joystick's x.
VehicleInput readOnScreen(const OnScreenControls& controls, int mode, float tilt);
// All the player's sources combined with `programmatic` (the autopilot).
VehicleInput readPlayerInput(const VehicleInput& programmatic);

}  // namespace eng
