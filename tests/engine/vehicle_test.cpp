// Driving inputs, the player-vehicle controller on real Bullet, the current-vehicle registry and
// the follow camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/sightline_fader.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/level/machine_table.h"

using namespace eng;

namespace {

bool same(const VehicleInput& a, const VehicleInput& b) {
  return a.throttle == b.throttle && a.brake == b.brake && a.steer == b.steer && a.handbrake == b.handbrake;
}

TEST(VehicleInputs, StrongestSourceWinsPerAxisAndIdleSourcesNeverOverride) {
  struct Case {
    const char* what;
    std::vector<VehicleInput> sources;
    VehicleInput expected;
  };
  const Case cases[] = {
      {"nothing held", {{}, {}}, {}},
      {"idle keyboard keeps the screen's throttle", {{}, {1, 0, 0, false}}, {1, 0, 0, false}},
      {"half trigger loses to a full key", {{0.5f, 0, 0, false}, {1, 0, 0, false}}, {1, 0, 0, false}},
      {"throttle and brake from different sources both count", {{1, 0, 0, false}, {0, 1, 0, false}}, {1, 1, 0, false}},
      {"steer farthest from centre wins, either way", {{0, 0, 0.3f, false}, {0, 0, -0.8f, false}}, {0, 0, -0.8f, false}},
      {"a tie keeps the earlier source", {{0, 0, 0.5f, false}, {0, 0, -0.5f, false}}, {0, 0, 0.5f, false}},
      {"any handbrake holds", {{}, {0, 0, 0, true}, {}}, {0, 0, 0, true}},
      {"out-of-range values are clamped", {{3, -1, 2, false}}, {1, 0, 1, false}},
      {"autopilot alongside an idle player", {{}, {}, {}, {0.7f, 0, -0.2f, false}}, {0.7f, 0, -0.2f, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VehicleInput got = combineInputs(c.sources);
    EXPECT_TRUE(same(got, c.expected)) << got.throttle << " " << got.brake << " " << got.steer << " " << got.handbrake;
  }
}

TEST(VehicleInputs, OnScreenSteeringFollowsTheChosenMode) {
  OnScreenControls c;
  c.accelerator = true;
  c.left = true;
  c.wheelAngle = 45;
  c.wheelMaxAngle = 180;
  c.joystick = {0.6f, -1};
  struct Case {
    int mode;
    float steer;
  };
  const Case cases[] = {{kTouchButtons, -1}, {kGyro, 0.3f}, {kSteeringWheel, 0.25f}, {kJoystick, 0.6f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    VehicleInput in = readOnScreen(c, k.mode, 0.3f);
    EXPECT_FLOAT_EQ(in.steer, k.steer);
    EXPECT_EQ(in.throttle, 1);
    EXPECT_EQ(in.brake, 0);
  }
}

TEST(VehicleInputs, PlayerSourcesAreReadTogether) {
  World world;  // a new run: screen controls and mode back to their defaults
  Input& input = Input::get();
  input.reset();
  float held = 0;
  auto read = [&] {  // after two long steps: any ramp has finished
    readPlayerInput({}, held, 2);
    return readPlayerInput({}, held, 2);
  };
  onScreenControls.ref().accelerator = true;
  input.setKey(Key::A, true);
  input.setPadAxis(PadAxis::LeftX, 0.05f);  // a resting stick's drift
  VehicleInput in = read();
  EXPECT_EQ(in.throttle, 1);  // the idle keyboard does not cancel the screen's pedal
  EXPECT_EQ(in.steer, -1);
  input.setKey(Key::A, false);
  EXPECT_EQ(read().steer, 0);  // the drift is ignored
  mobileControlMode = kGyro;
  input.setTilt(0.4f);
  EXPECT_FLOAT_EQ(read().steer, 0.4f);
  input.setKey(Key::Space, true);
  EXPECT_TRUE(read().handbrake);
  input.reset();
}

// Keys and arrow buttons are on or off, so they ramp; everything that has a position of its own
// (stick, tilt, wheel, the autopilot) steers at once, as far as it is pushed.
TEST(VehicleInputs, OnlyTheKeysAndArrowButtonsRamp) {
  World world;
  Input& input = Input::get();
  input.reset();
  const float step = 1.0f / 60;
  const float first = kHeldSteerRamp.first;
  struct Case {
    const char* what;
    std::function<void()> hold;
    float firstStep;  // the steer on the step it is first held
  };
  const Case cases[] = {
      {"right arrow key", [&] { input.setKey(Key::Right, true); }, first},
      {"A key", [&] { input.setKey(Key::A, true); }, -first},
      {"right arrow button", [] { onScreenControls.ref().right = true; }, first},
      {"key and button held the same way count once",
       [&] {
         input.setKey(Key::Left, true);
         onScreenControls.ref().left = true;
       },
       -first},
      {"stick", [&] { input.setPadAxis(PadAxis::LeftX, 0.8f); }, 0.8f},
      {"tilt",
       [&] {
         mobileControlMode = kGyro;
         input.setTilt(-0.7f);
       },
       -0.7f},
      {"wheel on screen",
       [] {
         mobileControlMode = kSteeringWheel;
         onScreenControls.ref().wheelAngle = 90;
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.reset();
    onScreenControls = OnScreenControls{};
    mobileControlMode = kTouchButtons;
    c.hold();
    float held = 0;
    EXPECT_FLOAT_EQ(readPlayerInput({}, held, step).steer, c.firstStep);
  }
  input.reset();
  onScreenControls = OnScreenControls{};
  mobileControlMode = kTouchButtons;
  float held = 0;
  EXPECT_FLOAT_EQ(readPlayerInput({0, 0, -0.9f, false}, held, step).steer, -0.9f) << "the autopilot";
}

// The ramp of a steer key, step by step at 60 steps a second.
TEST(VehicleInputs, AHeldSteerKeyRampsUpLetGoItReturnsAndTheOtherKeySwingsThrough) {
  const HeldSteerRamp& r = kHeldSteerRamp;
  const float step = 1.0f / 60;
  auto steps = [&](float seconds) { return int(seconds / step + 0.5f); };
  struct Phase {
    int held;
    float seconds;
  };
  struct Case {
    const char* what;
    std::vector<Phase> phases;
    float low, high;  // where the steer ends
  };
  const float backTime = 1 / r.returnPerSecond;  // full to centre
  const Case cases[] = {
      {"a one-step tap gives the first amount", {{1, step}}, r.first, r.first},
      {"a tenth of a second is still a small correction", {{1, 0.1f}}, r.first, r.first + 0.15f},
      {"half the ramp is still not much past half", {{1, r.fullSeconds / 2}}, 0.4f, 0.6f},
      {"held for the ramp's time is full", {{1, r.fullSeconds + step}}, 1, 1},
      {"and stays full", {{1, 5}}, 1, 1},
      {"left is the mirror", {{-1, r.fullSeconds + step}}, -1, -1},
      {"let go, half way back soon", {{1, 1}, {0, backTime / 2}}, 0.4f, 0.6f},
      {"let go, centred in the return time", {{1, 1}, {0, backTime + step}}, 0, 0},
      {"a tap is centred sooner", {{1, 0.1f}, {0, backTime / 2}}, 0, 0},
      {"pressed again, it starts from the first amount", {{1, 1}, {0, 1}, {1, step}}, r.first, r.first},
      {"the other key swings through the centre", {{1, 1}, {-1, backTime + step}}, -r.first - 0.05f, -r.first},
      {"and on to its full lock", {{1, 1}, {-1, backTime + r.fullSeconds + 2 * step}}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float v = 0;
    for (const Phase& p : c.phases)
      for (int i = 0; i < steps(p.seconds); ++i) v = rampHeldSteer(v, p.held, step);
    EXPECT_GE(v, c.low - 1e-5f);
    EXPECT_LE(v, c.high + 1e-5f);
  }
  // Letting go is quicker than growing, and a reversal never rests at the centre.
  EXPECT_LT(backTime, r.fullSeconds);
  float v = 1;
  int nearCentre = 0;
  for (int i = 0; i < steps(backTime + 0.1f); ++i) {
    v = rampHeldSteer(v, -1, step);
    if (std::fabs(v) < 0.05f) ++nearCentre;
  }
  EXPECT_LE(nearCentre, 1);
}

// ---- the controller on Bullet ----

GameObject* makeTruck(const char* name, Vec3 at, const VehicleTuning& t) {
  GameObject* truck = GameObject::create(name);
  truck->transform().setPosition(at);
  truck->addComponent<Rigidbody>();
  auto* shell = truck->addComponent<BoxCollider>();
  shell->setSize({2.4f, 1.4f, 6});
  shell->setCenter({0, 1.0f, 0});
  for (float x : {-1.0f, 1.0f})
    for (float z : {2.0f, -2.0f}) {
      GameObject* w = GameObject::create("Wheel", truck);
      w->transform().setLocalPosition({x, 0, z});
      w->addComponent<WheelCollider>()->radius = 0.55f;
    }
  truck->addComponent<VehicleController>()->setTuning(t);
  return truck;
}

class Driving : public ::testing::Test {
 protected:
  void SetUp() override { Input::get().reset(); }
  void TearDown() override { Input::get().reset(); }
  VehicleController* site(const VehicleTuning& t) {
    world.reset();  // a fresh run each time
    world = std::make_unique<World>();
    world->registerScene("Site", [&] {
      GameObject* g = GameObject::create("Ground");
      g->transform().setPosition({0, -0.5f, 0});
      g->addComponent<BoxCollider>()->setSize({2000, 1, 2000});
      truck = makeTruck("Truck", {0, 0.8f, 0}, t);
    });
    world->loadSceneNow("Site");
    run(1);
    return truck->getComponent<VehicleController>();
  }
  void run(float seconds) {
    for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) world->frame(0.02f);
  }
  float forwardSpeed() const { return dot(truck->getComponent<Rigidbody>()->velocity(), truck->transform().forward()); }
  float yaw() const { return wrapAngle180(truck->transform().eulerAngles().y); }

  std::unique_ptr<World> world;
  GameObject* truck = nullptr;
};

TEST_F(Driving, ThrottleShiftsUpBrakeStopsThenReversesAndThrottleGoesForwardAgain) {
  VehicleController* v = site(machineRow(Machine::DumpTruck).tuning);
  EXPECT_EQ(v, VehicleController::current());
  EXPECT_NEAR(v->speedKmh(), 0, 0.1f);
  v->programmaticInput = {1, 0, 0, false};
  run(8);
  EXPECT_GT(v->speedKmh(), 35);
  EXPECT_GT(v->gear(), 1);
  EXPECT_GT(v->rpm(), v->tuning().idleRpm);
  EXPECT_EQ(v->throttle(), 1);
  EXPECT_NEAR(v->speedKmh(), truck->getComponent<Rigidbody>()->speed() * 3.6f, 1e-4f);
  EXPECT_NEAR(yaw(), 0, 1);

  v->programmaticInput = {0, 1, 0, false};
  run(1);
  EXPECT_TRUE(v->isBraking());
  EXPECT_FALSE(v->isReversing());
  run(4);
  EXPECT_TRUE(v->isReversing());  // held past the stop: reverse
  EXPECT_LT(forwardSpeed(), -1);
  EXPECT_LE(v->speedKmh(), v->tuning().maxReverseKmh + 1);

  v->programmaticInput = {1, 0, 0, false};
  run(4);
  EXPECT_FALSE(v->isReversing());
  EXPECT_GT(forwardSpeed(), 3);
}

TEST_F(Driving, SteersRightAndStaysOnItsWheelsInAHardTurn) {
  VehicleController* v = site(machineRow(Machine::DumpTruck).tuning);
  v->programmaticInput = {1, 0, 0, false};
  run(6);
  ASSERT_GT(v->speedKmh(), 30);
  v->programmaticInput = {1, 0, 1, false};
  float minUp = 1;
  for (int i = 0; i < 200; ++i) {
    run(0.02f);
    minUp = std::min(minUp, truck->transform().up().y);
  }
  EXPECT_GT(yaw(), 60);  // right is towards +x: yaw grows
  EXPECT_GT(minUp, 0.9f);
}

TEST_F(Driving, ParkedWithNoPedalStaysPut) {
  site(machineRow(Machine::DumpTruck).tuning);
  Vec3 at = truck->transform().position();
  run(5);
  EXPECT_LT(distance(truck->transform().position(), at), 0.02f);
}

TEST_F(Driving, KeyboardDrivesThePlayerVehicle) {
  VehicleController* v = site(machineRow(Machine::DumpTruck).tuning);
  Input::get().setKey(Key::W, true);
  run(3);
  EXPECT_GT(forwardSpeed(), 3);
  EXPECT_EQ(v->input().throttle, 1);
}

// The presets differ where it shows: top speed at full throttle on the flat.
TEST_F(Driving, RollerAndDozerCrawlWhereTheTrucksRun) {
  struct Case {
    const char* name;
    VehicleTuning tuning;
    float minKmh, maxKmh;
  };
  const Case cases[] = {
      {"dump truck", machineRow(Machine::DumpTruck).tuning, 45, 62},
      {"road roller", machineRow(Machine::Roller).tuning, 8, 15},
      {"dozer", machineRow(Machine::Dozer).tuning, 6, 13},
      {"asphalt machine", machineRow(Machine::AsphaltPaver).tuning, 6, 11},
      {"concrete truck", machineRow(Machine::ConcreteTruck).tuning, 40, 57},
      {"container truck", machineRow(Machine::ContainerTruck).tuning, 45, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VehicleController* v = site(c.tuning);
    v->programmaticInput = {1, 0, 0, false};
    run(15);
    EXPECT_GT(v->speedKmh(), c.minKmh);
    EXPECT_LT(v->speedKmh(), c.maxKmh);
    EXPECT_GT(truck->transform().up().y, 0.99f);
  }
}

TEST_F(Driving, LastEnabledVehicleIsCurrentUntilDisabled) {
  site(machineRow(Machine::DumpTruck).tuning);
  VehicleController* first = truck->getComponent<VehicleController>();
  GameObject* other = makeTruck("Other", {10, 0.8f, 0}, machineRow(Machine::Dozer).tuning);
  VehicleController* second = other->getComponent<VehicleController>();
  EXPECT_EQ(VehicleController::current(), second);
  second->setEnabled(false);
  EXPECT_EQ(VehicleController::current(), first);
  truck->setActive(false);
  EXPECT_EQ(VehicleController::current(), nullptr);
  second->setEnabled(true);
  EXPECT_EQ(VehicleController::current(), second);
}

TEST_F(Driving, FollowCameraTrailsBehindAndLooksAtTheVehicle) {
  VehicleController* v = site(machineRow(Machine::DumpTruck).tuning);
  GameObject* cam = GameObject::create("Camera");
  auto* follow = cam->addComponent<FollowCamera>();
  v->programmaticInput = {1, 0, 0.4f, false};
  run(6);
  v->programmaticInput = {0, 0, 0, false};
  run(4);  // let it settle behind a steady heading
  Transform& t = truck->transform();
  Vec3 offset = cam->transform().position() - t.position();
  EXPECT_LT(dot(offset, t.forward()), -follow->distance * 0.7f);
  EXPECT_NEAR(offset.y, follow->height, 1.0f);
  Vec3 toTarget = (t.position() + Vec3{0, follow->lookHeight, 0} - cam->transform().position()).normalized();
  EXPECT_GT(dot(cam->transform().forward(), toTarget), 0.99f);

  // Scrolling zooms in, within limits.
  float before = follow->distance;
  world->pushInputEvent({InputEvent::Type::Scroll, 0, 0, {}, {0, 100}, {}});
  world->frame(0.02f);
  EXPECT_EQ(follow->distance, std::max(follow->minDistance, before - 100 * follow->zoomSpeed));
}

// Whatever stands between the camera and the vehicle fades while it is in the way and comes back
// once it is not; what stands aside and the vehicle's own parts are never touched.
TEST_F(Driving, WhatStandsBetweenTheCameraAndTheVehicleFadesAndComesBack) {
  site(machineRow(Machine::DumpTruck).tuning);
  GameObject* cam = GameObject::create("Camera");
  cam->addComponent<FollowCamera>();
  auto* fader = cam->addComponent<SightlineFader>();
  auto box = [](const char* name, Vec3 at, GameObject* parent = nullptr) {
    GameObject* o = GameObject::create(name, parent);
    o->transform().setPosition(at);
    o->transform().setLocalScale({3, 3, 1});
    return o->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Box), makeMaterial(Color::white()));
  };
  run(3);  // settled behind the truck
  Vec3 eye = cam->transform().position(), truckAt = truck->transform().position();
  MeshRenderer* between = box("Shed", lerp(eye, truckAt + Vec3{0, 1.5f, 0}, 0.5f));
  MeshRenderer* aside = box("Hut", truckAt + Vec3{12, 1, 0});
  // The truck's own tailgate, on the line from the camera.
  MeshRenderer* own = box("Tailgate", truckAt + Vec3{0, 1.6f, -3.4f}, truck);
  run(1);
  EXPECT_TRUE(fader->fading(between));
  EXPECT_TRUE(between->sharedMaterial().transparent);
  EXPECT_NEAR(between->sharedMaterial().color.a, fader->fadedAlpha, 1e-4f);
  for (MeshRenderer* r : {aside, own}) {
    EXPECT_FALSE(fader->fading(r)) << r->gameObject().name();
    EXPECT_FALSE(r->sharedMaterial().transparent);
    EXPECT_EQ(r->sharedMaterial().color.a, 1);
  }
  // Out of the way, it comes back as it was.
  between->transform().setPosition(truckAt + Vec3{-12, 1, 0});
  run(1);
  EXPECT_FALSE(fader->fading(between));
  EXPECT_FALSE(between->sharedMaterial().transparent);
  EXPECT_EQ(between->sharedMaterial().color.a, 1);
}

// Backing for a moment swings the view round to look the way the truck goes, so the bay behind
// it is in sight; a brief touch of the brake does not, and driving on swings it back behind.
TEST_F(Driving, BackingSwingsTheViewRoundAndDrivingOnSwingsItBack) {
  VehicleController* v = site(machineRow(Machine::DumpTruck).tuning);
  GameObject* cam = GameObject::create("Camera");
  auto* follow = cam->addComponent<FollowCamera>();
  run(2);
  auto inFront = [&] {
    return dot(cam->transform().position() - truck->transform().position(), truck->transform().forward());
  };
  ASSERT_LT(inFront(), -5) << "behind the truck to start with";

  v->programmaticInput = {0, 1, 0, false};  // a touch of the brake at rest: it starts to reverse
  run(0.3f);
  v->programmaticInput = {};
  run(2);
  EXPECT_FALSE(follow->lookingBack()) << "a brief touch";
  EXPECT_LT(inFront(), -5);

  v->programmaticInput = {0, 1, 0, false};  // held: backing at walking pace and more
  run(1.5f);
  EXPECT_TRUE(follow->lookingBack());
  run(2.5f);
  EXPECT_GT(inFront(), 3) << "the camera has come round ahead of the truck and looks back over it";
  Vec3 look = cam->transform().forward();
  EXPECT_LT(dot(look, truck->transform().forward()), -0.5f) << "looking the way it backs";

  v->programmaticInput = {0, 0, 0, false};  // stopped in reverse, easing into the bay: still looking back
  run(2);
  EXPECT_TRUE(follow->lookingBack());

  v->programmaticInput = {1, 0, 0, false};  // and forward again
  run(4);
  EXPECT_FALSE(follow->lookingBack());
  EXPECT_LT(inFront(), -5);
}

// A jolt shakes the view and dies away within half a second.
TEST_F(Driving, AJoltShakesTheViewBriefly) {
  site(machineRow(Machine::DumpTruck).tuning);
  GameObject* cam = GameObject::create("Camera");
  auto* follow = cam->addComponent<FollowCamera>();
  run(2);
  Vec3 rest = cam->transform().position();
  follow->jolt(0.4f);
  run(0.04f);
  EXPECT_GT(distance(cam->transform().position(), rest), 0.05f);
  run(0.6f);
  EXPECT_EQ(follow->shake(), 0);
  EXPECT_LT(distance(cam->transform().position(), rest), 1e-3f);
}

}  // namespace
