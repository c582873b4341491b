// A camera rig that trails the current vehicle: it places its own object's transform behind and
// above the vehicle in LateUpdate, looking at it. It turns with the vehicle, carried along by the
// body's own spin and only smoothed on top, so the picture stops turning the moment the vehicle
// does; the climb over a bump is smoothed more. The player can orbit (drag, or the right stick)
// and zoom (scroll, pinch); the orbit eases back behind the vehicle when let go.
// Backing a vehicle for a while, the rig rises over it to look down past its tail (the bay behind
// it), turning only gently with the vehicle there, and comes down again once it has clearly
// driven forward; it never turns round, so the screen's left and right stay the vehicle's. A hit
// jolts it.
// It only moves a transform: whatever draws from this object needs nothing from here.
#pragma once

#include "engine/core/component.h"

namespace eng {

class FollowCamera : public Behaviour {
 public:
  float distance = 9;        // metres behind the target
  float height = 4;          // metres above it
  float lookHeight = 1.5f;   // the point looked at, above the target's origin
  float damping = 6;         // how fast the height catches up over bumps, per second
  float followDamping = 12;  // how fast the rest of the place and the heading settle, per second
  float raisedDamping = 5;   // the same for the heading in the raised view, per second
  float spinDamping = 15;      // how fast the body's spin carries over into the heading, per second
  float blendSeconds = 1.2f;   // the rise into the raised view and the way down
  float trailSeconds = 0.17f;  // metres further back per m/s driven forward: the speed shows
  float minDistance = 4, maxDistance = 25;
  float orbitSpeed = 0.3f;   // degrees per pixel dragged
  float stickSpeed = 120;    // degrees per second at full stick
  float zoomSpeed = 1;       // metres per scroll step
  float recentreDelay = 2;   // seconds after the last orbit input before easing back
  bool dragToOrbit = true;   // off where touches are for the on-screen controls
  // Backing faster than `reverseKmh` for `reverseSeconds` lifts the view `reverseRise` higher and
  // `reverseBack` further back, looking down at the ground `reverseLookBehind` metres behind the
  // vehicle's middle: high and far enough that the vehicle, the ground behind it and what floats
  // over its cab all sit below the top of the picture. Driving forward for `forwardSeconds` (for
  // `gasForwardSeconds` with the gas held), or faster than `forwardKmh`, brings it down again; a
  // brief touch of either pedal changes nothing.
  float reverseKmh = 2;
  float reverseSeconds = 0.6f;
  float forwardSeconds = 1.5f;
  float gasForwardSeconds = 0.8f;
  float forwardKmh = 8;
  float reverseLookBehind = 2.2f;
  float reverseRise = 10;
  float reverseBack = 3;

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
  float peekRise = 6.5f;

  void LateUpdate() override;
  void OnGUI() override;

 private:
  GameObject* followed() const;
  Vec3 desiredPosition() const;
  float rise() const;
  Vec3 lookPoint(const Transform& t) const;
  void followReversing(const GameObject& g, float dt);
  void follow(const GameObject& g, float dt);

  Ref<Component> target_;
  float yaw_ = 0;       // heading the rig trails at, degrees
  float spin_ = 0;      // the body's spin that carries it, smoothed, degrees a second
  Vec3 at_;             // the point of the vehicle it follows
  float raised_ = 0;    // 0 driving .. 1 in the raised view (backing or peeking), unsmoothed
  bool raisedAhead_ = false;  // the raised view looks past the nose (peeking), not the tail
  float orbitYaw_ = 0;  // player offsets
  float orbitPitch_ = 0;
  float idle_ = 0;
  float pinch_ = 0;     // last two-finger distance
  Vec3 rest_;           // where the rig stands before any shake
  float shake_ = 0, shakeTime_ = 0;
  float switching_ = 0;  // how long the way the vehicle goes has disagreed with the view
  float dist_ = 0;       // the distance behind, eased towards `distance`
  bool back_ = false;
  bool peek_ = false;
  bool placed_ = false;
};

}  // namespace eng
