// Letting go of the steering, with the game's own machines on real Bullet: each one, steered by a
// key, an arrow button on screen or the wheel on screen, goes straight again promptly and without
// swinging back, and a tap still turns it a little.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/on_screen_controls.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/scenes/prefabs/container_truck.h"
#include "src/scenes/prefabs/dozer.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_machines.h"
#include "src/scenes/prefabs/vehicles.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Input;
using eng::Key;
using eng::kRad2Deg;
using eng::VehicleController;

struct Machine {
  const char* name;
  std::function<void()> build;  // builds it at the origin heading north
};
const Machine kMachines[] = {
    {"dump truck",
     [] {
       prefab::dumpTruck(nullptr, "Machine", {0, 0, 0}, 0);
     }},
    {"road roller",
     [] {
       prefab::roadRoller(nullptr, "Machine", {0, 0, 0}, 0);
     }},
    {"dozer",
     [] {
       prefab::dozer(nullptr, "Machine", {0, 0, 0}, 0);
     }},
    {"asphalt paver",
     [] {
       prefab::asphaltPaver(nullptr, "Machine", {0, 0, 0}, 0);
     }},
    {"concrete mixer",
     [] {
       prefab::concreteMixer(nullptr, "Machine", {0, 0, 0}, 0);
     }},
    {"container truck",
     [] {
       prefab::containerTruck(nullptr, "Machine", {0, 0, 0}, 0);
     }},
};

// How the player steers right: the key, the arrow button, or the wheel on screen turned to full.
enum class SteerBy { Key, ArrowButton, Wheel };
const char* name(SteerBy s) { return s == SteerBy::Key ? "key" : s == SteerBy::ArrowButton ? "arrow button" : "wheel"; }

// A machine on a wide flat yard with the on-screen wheel on a canvas.
struct Yard {
  test::Harness h;
  VehicleController* v = nullptr;
  eng::SteeringWheelWidget* wheel = nullptr;
  bool rightButton = false;  // the arrow button held
  eng::FollowCamera* camera = nullptr;  // set up as the play scene's

  explicit Yard(const Machine& m) {
    Input::get().reset();
    eng::onScreenControls = eng::OnScreenControls{};
    eng::mobileControlMode = eng::kTouchButtons;
    h.world.registerScene("Yard", [&] {
      prefab::ground(nullptr, "Ground", {0, 0, 400}, {1200, 1200}, eng::TextureKind::Gravel);
      m.build();
      GameObject* c = GameObject::create("Canvas");
      c->addComponent<eng::Canvas>();
      GameObject* w = GameObject::create("Wheel", c);
      w->addComponent<eng::UIRect>(eng::Vec2{280, 280});
      w->transform().setPosition({200, 200, 0});
      wheel = w->addComponent<eng::SteeringWheelWidget>();
      c->addComponent<eng::OnScreenDriveControls>()->wheel = wheel;
      GameObject* cam = GameObject::create("Main Camera");
      cam->addComponent<eng::Camera>();
      camera = cam->addComponent<eng::FollowCamera>();
      camera->height = 5.5f;
      camera->distance = 10;
      camera->lookHeight = 2.5f;
    });
    h.open("Yard");
    v = VehicleController::current();
  }
  ~Yard() {
    Input::get().reset();
    eng::onScreenControls = eng::OnScreenControls{};
    eng::mobileControlMode = eng::kTouchButtons;
  }

  void hold(SteerBy by, bool on) {
    eng::mobileControlMode = by == SteerBy::Wheel ? eng::kSteeringWheel : eng::kTouchButtons;
    switch (by) {
      case SteerBy::Key: Input::get().setKey(Key::Right, on); break;
      case SteerBy::ArrowButton: rightButton = on; break;
      case SteerBy::Wheel:
        if (on) {  // a finger on the rim at the top, dragged round to the right
          wheel->pointerDown({200, 300});
          wheel->pointerDrag({300, 200}, {});
        } else {
          wheel->pointerUp({300, 200}, true);
        }
        break;
    }
  }
  // One frame with the throttle keeping about `kmh`; the spin about the body's up axis, rad/s.
  float cruise(float kmh) {
    v->programmaticInput = {.throttle = v->speedKmh() < kmh ? 1.0f : 0.0f};
    eng::onScreenControls.ref().right = rightButton;  // as the arrow button writes it each frame
    h.frames(1);
    return dot(v->body()->angularVelocity(), v->transform().up());
  }
  // Up to speed, steer right for `seconds`, let go; the yaw rate of every frame from the press.
  std::vector<float> steerAndLetGo(SteerBy by, float kmh, float seconds, float after) {
    for (int i = 0; i < 3000 && v->speedKmh() < kmh; ++i) cruise(kmh);
    for (int i = 0; i < 60; ++i) cruise(kmh);
    std::vector<float> yaw;
    hold(by, true);
    for (int i = 0; i < frames(seconds); ++i) yaw.push_back(cruise(kmh));
    hold(by, false);
    for (int i = 0; i < frames(after); ++i) yaw.push_back(cruise(kmh));
    return yaw;
  }
  static int frames(float seconds) { return int(seconds / test::Harness::kFrame + 0.5f); }
};

// The speed a machine is tried at: 30 km/h, or a little under its top speed if it is slower.
float triedSpeed(const VehicleController* v, float kmh) { return std::min(kmh, v->tuning().maxSpeedKmh * 0.8f); }

// Held for a second and let go, every machine straightens within 0.4 s however it was steered:
// its yaw rate falls under a tenth of its peak and never swings back past that.
TEST(SteeringRelease, LetGoEveryMachineGoesStraightWithinFourTenthsOfASecond) {
  const float held = 1.0f;
  const int release = Yard::frames(held), settle = Yard::frames(0.4f);
  std::printf("%-16s %-13s %5s %11s %13s %10s\n", "machine", "steered by", "km/h", "peak deg/s", "+0.4 s deg/s",
              "swing back");
  for (const Machine& m : kMachines)
    for (float kmh : {12.0f, 30.0f})
      for (SteerBy by : {SteerBy::Key, SteerBy::ArrowButton, SteerBy::Wheel}) {
        Yard y(m);
        float speed = triedSpeed(y.v, kmh);
        if (speed < kmh && kmh > 12) continue;  // a slow machine is tried once, near its top speed
        SCOPED_TRACE(std::string(m.name) + " by " + name(by) + " at " + std::to_string(int(speed)) + " km/h");
        std::vector<float> yaw = y.steerAndLetGo(by, speed, held, 1.0f);
        float peak = 0, late = 0, back = 0;
        for (int i = 0; i < release; ++i) peak = std::max(peak, yaw[size_t(i)]);
        for (size_t i = size_t(release + settle); i < yaw.size(); ++i) late = std::max(late, std::fabs(yaw[i]));
        for (size_t i = size_t(release); i < yaw.size(); ++i) back = std::min(back, yaw[i]);
        std::printf("%-16s %-13s %5.0f %11.1f %13.2f %10.2f\n", m.name, name(by), speed, peak * kRad2Deg,
                    yaw[size_t(release + settle)] * kRad2Deg, -back * kRad2Deg);
        EXPECT_GT(peak * kRad2Deg, 5) << "it turned";
        EXPECT_LT(late, 0.1f * peak) << "still turning 0.4 s after the release";
        EXPECT_LT(-back, 0.1f * peak) << "it swung back the other way";
      }
}

// What was seen on the road: Right held for a second, then Left for a second, then nothing. The
// machine goes straight within 0.4 s of the last key and does not swing on.
TEST(SteeringRelease, RightThenLeftThenNothingEndsStraight) {
  for (const Machine& m : kMachines) {
    SCOPED_TRACE(m.name);
    Yard y(m);
    float speed = triedSpeed(y.v, 30);
    for (int i = 0; i < 3000 && y.v->speedKmh() < speed; ++i) y.cruise(speed);
    float peak = 0;
    for (Key k : {Key::Right, Key::Left}) {
      Input::get().setKey(k, true);
      for (int i = 0; i < Yard::frames(1); ++i) peak = std::max(peak, std::fabs(y.cruise(speed)));
      Input::get().setKey(k, false);
    }
    float late = 0;
    for (int i = 0; i < Yard::frames(1.5f); ++i) {
      float w = std::fabs(y.cruise(speed));
      if (i >= Yard::frames(0.4f)) late = std::max(late, w);
    }
    EXPECT_LT(late, 0.1f * peak);
  }
}

// A tap still corrects: at 30 km/h a tenth of a second on the key turns the truck a little, a
// small share of what a held key does, and it drives straight on afterwards.
TEST(SteeringRelease, ATapTurnsALittleAndAHoldTurnsMore) {
  auto turn = [](float seconds) {
    Yard y(kMachines[0]);
    std::vector<float> yaw = y.steerAndLetGo(SteerBy::Key, 30, seconds, 1.5f);
    float turned = 0;
    for (float w : yaw) turned += w * test::Harness::kFrame * kRad2Deg;
    return std::pair{turned, std::fabs(yaw.back()) * kRad2Deg};
  };
  auto [tap, tapSpinAfter] = turn(0.1f);
  auto [hold, holdSpinAfter] = turn(1.0f);
  std::printf("heading change: tap %.2f deg, one second's hold %.2f deg\n", tap, hold);
  EXPECT_GT(tap, 0.3f);
  EXPECT_LT(tap, hold / 4);
  EXPECT_LT(tapSpinAfter, 0.2f);
  EXPECT_LT(holdSpinAfter, 0.2f);
}

// The dump truck's yaw rate through a second on the key at 30 km/h and the release, printed.
TEST(SteeringRelease, PrintsTheYawRateOverTime) {
  Yard y(kMachines[0]);
  std::vector<float> yaw = y.steerAndLetGo(SteerBy::Key, 30, 1.0f, 1.0f);
  std::printf("s from the press, yaw rate deg/s (dump truck, 30 km/h, key held 0 to 1 s)\n");
  for (size_t i = 5; i < yaw.size(); i += 6)
    std::printf("%5.2f %8.2f\n", double(i + 1) * test::Harness::kFrame, yaw[i] * kRad2Deg);
  EXPECT_EQ(yaw.size(), size_t(Yard::frames(2)));
}

// Walking pace in a bay: Left held for two seconds from 5 km/h turns every machine hard, as a
// truck at full lock does, on a circle a few metres across, with the gas holding the pace.
TEST(LowSpeedSteering, LeftHeldAtWalkingPaceTurnsTight) {
  std::printf("%-16s %14s %16s\n", "machine", "2 s turn, deg", "radius at lock, m");
  for (const Machine& m : kMachines) {
    SCOPED_TRACE(m.name);
    Yard y(m);
    for (int i = 0; i < 3000 && y.v->speedKmh() < 5; ++i) y.cruise(5);
    for (int i = 0; i < 30; ++i) y.cruise(5);
    Input::get().setKey(Key::Left, true);
    float turned = 0;
    for (int i = 0; i < Yard::frames(2); ++i) turned -= y.cruise(5) * test::Harness::kFrame * kRad2Deg;
    // Held on, the circle settles: its radius from the speed over ground and the spin.
    float spin = 0;
    for (int i = 0; i < Yard::frames(1); ++i) spin -= y.cruise(5) * test::Harness::kFrame;
    float radius = y.v->body()->speed() / spin;
    std::printf("%-16s %14.1f %16.1f\n", m.name, turned, radius);
    // The long container truck turns least; before the yard lock it was 10 degrees on 13 m.
    EXPECT_GT(turned, 15) << "two seconds on the key turn a machine in a bay";
    EXPECT_LT(radius, 8) << "full lock at walking pace is a tight circle";
  }
}

// The way a transform points across the ground, degrees.
float headingOf(const eng::Transform& t) {
  eng::Vec3 f = t.forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

// The picture turns with the machine: steered through a turn at road speed and let go, the
// follow camera's heading is within a few degrees of the machine's at the release, and its turn
// ends as the machine's does, not a long swing after it (what players read as steering that runs
// on). Printed: the lag at the release and how long after it each turn falls under a tenth of its
// peak.
TEST(FollowCameraInATurn, ThePictureStopsTurningWhenTheMachineDoes) {
  std::printf("%-16s %5s %11s %9s %12s %12s %12s\n", "machine", "km/h", "peak deg/s", "lag deg", "body 10% s",
              "camera 10% s", "camera late");
  for (const Machine& m : kMachines)
    for (float kmh : {15.0f, 30.0f}) {
      Yard y(m);
      float speed = triedSpeed(y.v, kmh);
      if (speed < kmh && kmh > 15) continue;  // a slow machine is tried once, near its top speed
      SCOPED_TRACE(std::string(m.name) + " at " + std::to_string(int(speed)) + " km/h");
      for (int i = 0; i < 3000 && y.v->speedKmh() < speed; ++i) y.cruise(speed);
      for (int i = 0; i < 120; ++i) y.cruise(speed);
      // Heading of the machine and of the picture every frame, unwrapped, from the press.
      std::vector<float> body, view;
      auto record = [&] {
        float b = headingOf(y.v->transform()), c = headingOf(y.camera->transform());
        if (!body.empty()) {
          b = body.back() + eng::wrapAngle180(b - body.back());
          c = view.back() + eng::wrapAngle180(c - view.back());
        }
        body.push_back(b);
        view.push_back(c);
      };
      const int release = Yard::frames(1.5f), after = Yard::frames(1.5f);
      y.hold(SteerBy::Key, true);
      for (int i = 0; i < release; ++i) {
        y.cruise(speed);
        record();
      }
      y.hold(SteerBy::Key, false);
      for (int i = 0; i < after; ++i) {
        y.cruise(speed);
        record();
      }
      auto rate = [](const std::vector<float>& a, size_t i) { return (a[i] - a[i - 1]) / test::Harness::kFrame; };
      float bodyPeak = 0, viewPeak = 0;
      for (size_t i = 1; i < size_t(release); ++i) {
        bodyPeak = std::max(bodyPeak, std::fabs(rate(body, i)));
        viewPeak = std::max(viewPeak, std::fabs(rate(view, i)));
      }
      // The last frame each still turned faster than a tenth of its peak, in seconds after the release.
      auto settled = [&](const std::vector<float>& a, float peak) {
        size_t last = size_t(release);
        for (size_t i = size_t(release); i < a.size(); ++i)
          if (std::fabs(rate(a, i)) > 0.1f * peak) last = i;
        return float(last + 1 - size_t(release)) * test::Harness::kFrame;
      };
      float lag = std::fabs(eng::wrapAngle180(body[size_t(release - 1)] - view[size_t(release - 1)]));
      float bodySettled = settled(body, bodyPeak), viewSettled = settled(view, viewPeak);
      std::printf("%-16s %5.0f %11.1f %9.2f %12.2f %12.2f %12.2f\n", m.name, speed, bodyPeak, lag, bodySettled,
                  viewSettled, viewSettled - bodySettled);
      EXPECT_GT(bodyPeak, 10) << "it turned";
      EXPECT_LT(lag, 3) << "the picture trailed the machine's heading at the release";
      EXPECT_LT(viewSettled, bodySettled + 0.15f) << "the picture went on turning after the machine stopped";
      EXPECT_LT(std::fabs(eng::wrapAngle180(body.back() - view.back())), 0.5f) << "it ends behind the machine";
    }
}

// Driven straight over a row of humps laid a little askew, so one wheel meets each first and the
// body rocks, bucks and twitches in heading: the picture stays steady, its heading barely moving
// and its height easing over the humps instead of jolting with the body.
TEST(FollowCameraInATurn, HumpsDoNotShakeThePicture) {
  Yard y(kMachines[0]);
  for (int i = 0; i < 12; ++i) {
    GameObject* hump = GameObject::create("Hump");
    hump->transform().setPosition({0, 0.05f, 90.0f + float(i) * 7});
    hump->transform().setLocalEulerAngles({0, i % 2 ? 6.0f : -6.0f, 0});
    hump->addComponent<eng::BoxCollider>()->setSize({12, 0.4f, 0.8f});
  }
  for (int i = 0; i < 3000 && y.v->speedKmh() < 30; ++i) y.cruise(30);
  // The most the heading turned in one frame, and the most the climb's speed changed in one
  // (a jolt), for the body and for the picture.
  float bodyTwitch = 0, viewTwitch = 0, bodyJolt = 0, viewJolt = 0;
  float lastBody = headingOf(y.v->transform()), lastView = headingOf(y.camera->transform());
  float bodyY[2] = {y.v->transform().position().y, y.v->transform().position().y};
  float viewY[2] = {y.camera->transform().position().y, y.camera->transform().position().y};
  for (int i = 0; i < Yard::frames(30) && y.v->transform().position().z < 180; ++i) {
    y.cruise(30);
    float b = headingOf(y.v->transform()), c = headingOf(y.camera->transform());
    float by = y.v->transform().position().y, cy = y.camera->transform().position().y;
    if (y.v->transform().position().z > 85) {
      bodyTwitch = std::max(bodyTwitch, std::fabs(eng::wrapAngle180(b - lastBody)));
      viewTwitch = std::max(viewTwitch, std::fabs(eng::wrapAngle180(c - lastView)));
      bodyJolt = std::max(bodyJolt, std::fabs(by - 2 * bodyY[1] + bodyY[0]));
      viewJolt = std::max(viewJolt, std::fabs(cy - 2 * viewY[1] + viewY[0]));
    }
    lastBody = b, lastView = c;
    bodyY[0] = bodyY[1], bodyY[1] = by, viewY[0] = viewY[1], viewY[1] = cy;
  }
  std::printf(
      "over the humps, most in one frame: heading body %.3f deg, view %.3f deg; jolt body %.4f m, view %.4f m\n",
      bodyTwitch, viewTwitch, bodyJolt, viewJolt);
  EXPECT_GT(y.v->transform().position().z, 170) << "it drove over them all";
  EXPECT_GT(bodyJolt, 0.01f) << "the humps jolted the body";
  EXPECT_LT(viewTwitch, 0.25f) << "degrees the picture turned in one frame";
  EXPECT_LT(viewJolt, bodyJolt / 4) << "the picture jolted with the body";
}

}  // namespace
