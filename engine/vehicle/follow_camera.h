// A camera rig that trails the current vehicle: it places its own object's transform behind and
// above the vehicle in LateUpdate, smoothed, looking at it. The player can orbit (drag, or the
// right stick) and zoom (scroll, pinch); the orbit eases back behind the vehicle when let go.
// Backing a vehicle for a moment, the rig rises over it to look down past its tail (the bay
// behind it) and comes down again once it drives forward; it never turns round, so the screen's
// left and right stay the vehicle's. A hit jolts it.
// It only moves a transform: whatever draws from this object needs nothing from here.
#pragma once

#include "engine/core/component.h"

namespace eng {

class FollowCamera : public Behaviour {
 public:
  float distance = 9;        // metres behind the target
  float height = 4;          // metres above it
  float lookHeight = 1.5f;   // the point looked at, above the target's origin
  float damping = 6;         // how fast the position catches up, per second
  float rotationDamping = 8;  // how fast the heading swings round behind, per second
  float minDistance = 4, maxDistance = 25;
  float orbitSpeed = 0.3f;   // degrees per pixel dragged
  float stickSpeed = 120;    // degrees per second at full stick
  float zoomSpeed = 1;       // metres per scroll step
  float recentreDelay = 2;   // seconds after the last orbit input before easing back
  bool dragToOrbit = true;   // off where touches are for the on-screen controls
  // Backing faster than `reverseKmh` for `reverseSeconds` lifts the view `reverseRise` higher,
  // looking down at the ground `reverseLookBehind` metres behind the vehicle's middle; driving
  // forward (or out of reverse) as long brings it down again. A brief touch of the pedal changes
  // nothing.
  float reverseKmh = 2;
  float reverseSeconds = 0.6f;
  float reverseLookBehind = 3;
  float reverseRise = 6.5f;

  // Follows the object of this component instead of the current vehicle (null: the vehicle).
  void setTarget(Component* c) { target_ = c; }

  // Puts the camera at its resting place behind the target at once (after a teleport).
  void snap();
  // Shakes the view by up to `metres`, dying away within half a second (a hit).
  void jolt(float metres);
  float shake() const { return shake_; }
  // Whether the view has risen to look down past a backing vehicle's tail.
  bool lookingBack() const { return back_; }
  // Rises as for backing but looks down past the nose, `peekAhead` metres before the vehicle's
  // middle, while `on`: what holds a vehicle that will not move shows over its cab.
  void peekOverTheNose(bool on) { peek_ = on; }
  bool peeking() const { return peek_ && !back_; }
  float peekAhead = 7;

  void LateUpdate() override;
  void OnGUI() override;

 private:
  GameObject* followed() const;
  Vec3 desiredPosition(const Transform& t) const;
  Vec3 lookPoint(const Transform& t) const;
  void followReversing(const GameObject& g, float dt);

  Ref<Component> target_;
  float yaw_ = 0;       // heading the rig trails at, degrees
  float orbitYaw_ = 0;  // player offsets
  float orbitPitch_ = 0;
  float idle_ = 0;
  float pinch_ = 0;     // last two-finger distance
  Vec3 rest_;           // where the rig stands before any shake
  float shake_ = 0, shakeTime_ = 0;
  float switching_ = 0;  // how long the way the vehicle goes has disagreed with the view
  bool back_ = false;
  bool peek_ = false;
  bool placed_ = false;
};

}  // namespace eng
