// What the player is told about a knock. Every hit that costs health flashes the screen's edges
// red, jolts the camera, plays a bump and shakes the health bar; the first hit by each kind of
// thing in a level says what it was ("A car hit you", "Mind the barriers"). A vehicle held
// against something with the gas down for a while is told to back up (and the camera rises to
// show what holds it over the cab), one backed against something is told to drive forward, and
// one stopped with only one end in a bay is told what to fix ("Drive in further", "Back in
// further", or which way to steer to line up). While a machine sequence has the driving controls
// away, a line in their place says to wait.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class FollowCamera;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace hud {

inline constexpr const char* kCarHitText = "A car hit you";
inline constexpr const char* kObstacleHitText = "Mind the barriers";
inline constexpr const char* kContainerHitText = "Mind the containers";
inline constexpr const char* kBlockedText = "Blocked: back up";
inline constexpr const char* kBlockedBackingText = "Blocked: drive forward";
inline constexpr const char* kLoadingWaitText = "Loading... wait";
inline constexpr const char* kMachinesWaitText = "Hold on: machines at work";

class HitFeedback : public eng::Behaviour {
 public:
  eng::GameObject* flash = nullptr;  // the red edges, shown while they flash
  std::vector<eng::Image*> edges;    // their strips, faded together
  eng::GameObject* hint = nullptr;   // the plate under the timer
  eng::Text* hintText = nullptr;
  eng::GameObject* controls = nullptr;  // the driving controls: up while the player drives
  float blockedSeconds = 2;             // a pedal held without moving this long: blocked
  float hintSeconds = 3;
  float parkHintSeconds = 0.8f;  // stopped this long half in a bay: say what to fix
  eng::GameObject* waitLine = nullptr;  // in the controls' place while they are away
  eng::Text* waitText = nullptr;
  std::string waitCaption = kMachinesWaitText;  // what it says, unless the excavator is loading

  void Start() override;
  void LateUpdate() override;

 private:
  eng::FollowCamera* followCamera() const;
  void onHit(int kind);
  void say(const char* text);
  void shakeHealthBar(float dt);
  void showWaiting(bool running);

  int seenHits_ = 0;
  float flash_ = 0, shake_ = 0, hintLeft_ = 0, blocked_ = 0, stopped_ = 0;
  bool toldCar_ = false, toldObstacle_ = false, toldContainer_ = false;
  bool wasForward_ = false;  // the last push was forward
  eng::GameObject* bar_ = nullptr;
  eng::Vec3 barRest_;
};

// Builds the red edges, the hint plate and their behaviour on the canvas `hud`; `controls` is the
// driving controls' group.
HitFeedback* buildHitFeedback(eng::GameObject* hud, eng::GameObject* controls);

}  // namespace hud
