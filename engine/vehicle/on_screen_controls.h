// The on-screen driving controls: accelerator and brake pedals, left and right buttons, and a
// steering wheel, written into the run's on-screen control state every frame. The global
// mobile-control mode chooses which steering is shown.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/canvas.h"

namespace eng {

class Button;

// A steering wheel turned by dragging round its centre; it springs back when let go.
class SteeringWheelWidget : public Behaviour, public PointerHandler {
 public:
  float maxAngle = 90;     // degrees at full lock
  float returnSpeed = 360; // degrees per second back to centre once released
  // The turn the vehicle is told by its other inputs (keys, a stick), degrees; the wheel shows
  // it while no finger holds it.
  float shownAngle = 0;
  // The finger's turn, which is what the wheel steers with.
  float angle() const { return angle_; }

  bool takesPress() const override { return true; }
  void pointerDown(Vec2 at) override;
  void pointerDrag(Vec2 at, Vec2 delta) override;
  void pointerUp(Vec2 at, bool inside) override;
  void pointerCancel() override { held_ = false; }
  void Update() override;

 private:
  float bearing(Vec2 at) const;
  float angle_ = 0, lastBearing_ = 0;
  bool held_ = false;
};

// Writes the pedals, buttons and wheel into the on-screen control state, and shows on them what
// the current vehicle is told by every input, so a key held down presses its pedal on screen.
class OnScreenDriveControls : public Behaviour {
 public:
  Button* accelerator = nullptr;
  Button* brake = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
  SteeringWheelWidget* wheel = nullptr;

  void Update() override;
  void OnDisable() override;

 private:
  void showWhatTheVehicleIsTold();
};

}  // namespace eng
