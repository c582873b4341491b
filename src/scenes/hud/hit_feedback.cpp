#include "src/scenes/hud/hit_feedback.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/bay_signal.h"
#include "src/level/health.h"
#include "src/machines/load_truck.h"
#include "src/scenes/hud/pieces.h"

namespace hud {

namespace {

constexpr float kFlashSeconds = 0.6f, kShakeSeconds = 0.5f;
constexpr float kEdgeAlpha = 0.22f;  // each of the three strips of an edge; they add up outwards

}  // namespace

void HitFeedback::Start() { seenHits_ = playerHealthbar::Hits.get().count; }

void HitFeedback::say(const char* text) {
  if (hintText) hintText->text = text;
  if (hint) hint->setActive(true);
  hintLeft_ = hintSeconds;
}

eng::FollowCamera* HitFeedback::followCamera() const {
  eng::Camera* cam = eng::Camera::main();
  return cam ? cam->gameObject().getComponent<eng::FollowCamera>() : nullptr;
}

void HitFeedback::onHit(int kind) {
  flash_ = kFlashSeconds;
  shake_ = kShakeSeconds;
  eng::Audio::playImpact(0.9f);
  if (eng::FollowCamera* follow = followCamera()) follow->jolt(0.35f);
  // The first hit by each kind of thing in the level says what it was.
  if (kind == int(HitBy::Car) && !toldCar_) {
    toldCar_ = true;
    say(kCarHitText);
  } else if (kind == int(HitBy::Obstacle) && !toldObstacle_) {
    toldObstacle_ = true;
    say(kObstacleHitText);
  } else if (kind == int(HitBy::Container) && !toldContainer_) {
    toldContainer_ = true;
    say(kContainerHitText);
  }
}

void HitFeedback::shakeHealthBar(float dt) {
  if (shake_ <= 0) return;
  if (!bar_) {  // the level's own bar, looked up once it first has to shake
    bar_ = eng::GameObject::find("HealthBar");
    if (bar_) barRest_ = bar_->transform().localPosition();
  }
  shake_ = std::max(0.0f, shake_ - dt);
  if (!bar_) return;
  float side = shake_ > 0 ? 10 * (shake_ / kShakeSeconds) * std::sin(shake_ * 70) : 0;
  bar_->transform().setLocalPosition(barRest_ + eng::Vec3{side, 0, 0});
}

// The controls away while the game runs: a machine sequence has them (the pause menu and the help
// panels stop the game). Not while the loaded truck's panel waits for the player's tap.
void HitFeedback::showWaiting(bool running) {
  const TruckInelements* loaded = TruckInelements::instance.get().get();
  bool panelUp = loaded && loaded->helpnew && loaded->helpnew->activeInHierarchy();
  bool waiting = running && controls && !controls->activeInHierarchy() && !panelUp;
  if (waitLine) waitLine->setActive(waiting);
  if (!waiting || !waitText) return;
  bool loading = loaded || LoadTruck::instance.get().get();
  waitText->text = loading ? kLoadingWaitText : waitCaption;
}

void HitFeedback::LateUpdate() {
  float dt = eng::Time::deltaTime();
  const HealthHits& hits = playerHealthbar::Hits.get();
  if (hits.count > seenHits_) onHit(int(hits.last));
  seenHits_ = hits.count;

  flash_ = std::max(0.0f, flash_ - dt);
  if (flash) flash->setActive(flash_ > 0);
  for (eng::Image* e : edges) e->color.a = kEdgeAlpha * flash_ / kFlashSeconds;
  shakeHealthBar(dt);
  showWaiting(dt > 0);

  // A pedal held down, driving forward or backing, while the body does not move over the ground,
  // the player driving: something holds it, however fast its wheels spin.
  eng::VehicleController* v = eng::VehicleController::current();
  bool driving = controls && controls->activeInHierarchy() && dt > 0;
  bool held = v && driving && v->groundSpeedKmh() < 1;
  bool forward = held && v->input().throttle > 0.5f && !v->isReversing();
  bool backing = held && v->input().brake > 0.5f && v->isReversing();
  bool pushing = forward || backing;
  if (pushing && forward != wasForward_) blocked_ = 0;  // held the other way now: a new push
  wasForward_ = forward;
  blocked_ = pushing ? blocked_ + dt : 0;
  if (blocked_ > blockedSeconds && hintLeft_ <= 0) say(forward ? kBlockedText : kBlockedBackingText);
  // What holds it may stand low before the nose, hidden by the cab: the camera looks over it.
  // Backing, the raised view already looks down past the tail.
  if (eng::FollowCamera* follow = followCamera()) follow->peekOverTheNose(forward && blocked_ > blockedSeconds);

  // Stopped with one end in a bay (it glows amber), or beside one: say what to fix or how to get
  // in, for as long as it holds.
  bool still = v && driving && v->groundSpeedKmh() < 1.5f;
  stopped_ = still ? stopped_ + dt : 0;
  const char* park = stopped_ > parkHintSeconds ? BaySignal::hintFor(v->transform()) : nullptr;
  if (park) say(park);

  if (hintLeft_ > 0) {
    hintLeft_ -= dt;
    if (hintLeft_ <= 0 && hint) hint->setActive(false);
  }
}

HitFeedback* buildHitFeedback(GameObject* hud, GameObject* controls) {
  GameObject* host = kit::element(hud, "HitFeedback", {W / 2, H / 2, W, H});
  auto* feedback = host->addComponent<HitFeedback>();
  feedback->controls = controls;

  // Red edges: three strips a side, each fainter inwards, long enough for any screen's shape.
  GameObject* flash = kit::element(host, "HitFlash", {0, 0, W, H});
  const float widths[] = {70, 42, 18};
  for (int i = 0; i < 3; ++i) {
    float w = widths[i];
    struct Side {
      const char* name;
      Box box;
      eng::Vec2 anchor;
    } sides[] = {{"Top", {0, H / 2 - w / 2, W * 3, w}, kTop},
                 {"Bottom", {0, -H / 2 + w / 2, W * 3, w}, kBottom},
                 {"Left", {-W / 2 + w / 2, 0, w, H * 3}, {0, 0.5f}},
                 {"Right", {W / 2 - w / 2, 0, w, H * 3}, {1, 0.5f}}};
    for (const Side& s : sides) {
      eng::Image* e =
          decor(flash, std::string("HitEdge") + s.name + std::to_string(i), s.box, colors::Red.withAlpha(kEdgeAlpha));
      kit::anchor(&e->gameObject(), s.anchor);
      feedback->edges.push_back(e);
    }
  }
  flash->setActive(false);
  feedback->flash = flash;

  // The hint under the timer, clear of the road ahead.
  const Box plate{0, H / 2 - kTopStrip - 72 - 12 - 26, 520, 52};
  GameObject* hint = kit::anchor(kit::element(host, "DriveHint", plate), kTop);
  decor(hint, "DriveHintBack", {0, 0, plate.w, plate.h}, colors::Dark.withAlpha(0.85f), 26);
  feedback->hintText = kit::label(hint, "DriveHintText", "", 30, {0, 0, plate.w - 24, plate.h - 8}, colors::Yellow);
  hint->setActive(false);
  feedback->hint = hint;

  // The line that stands where the pedals were while a machine sequence has the controls.
  const Box line{W / 2 - kMargin - 230, -H / 2 + kMargin + 100, 460, 60};
  GameObject* wait = kit::anchor(kit::element(host, "WaitLine", line), kBottomRight);
  decor(wait, "WaitLineBack", {0, 0, line.w, line.h}, colors::Dark.withAlpha(0.85f), 30);
  feedback->waitText = kit::label(wait, "WaitLineText", "", 30, {0, 0, line.w - 24, line.h - 8}, colors::Yellow);
  wait->setActive(false);
  feedback->waitLine = wait;
  return feedback;
}

}  // namespace hud
