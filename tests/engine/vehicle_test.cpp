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
#include "tests/engine/test_truck.h"

using namespace eng;

namespace {

// Compares floats exactly, which works because the expected values are inputs passed through
// unchanged or clamped to a limit, never results of arithmetic.
bool same(const VehicleInput& a, const VehicleInput& b) {
  return a.throttle == b.throttle && a.brake == b.brake && a.steer == b.steer && a.handbrake == b.handbrake;
}

TEST(VehicleInputs, StrongestSourceWinsPerAxisAndIdleSourcesNeverOverride) {
  struct Case {
    const char* what;
    // Order matters here: in the tie case 0.5 and -0.5 are equally far from centre, and the one
    // listed first has to win.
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
  // The stick is also pushed fully along y, yet the checks below want a brake of 0 in every mode:
  // only its x may reach the steering.
  c.joystick = {0.6f, -1};
  struct Case {
    int mode;
    float steer;
  };
  // All controls are set at once and each mode has its own expected value, so reading the wrong
  // source shows up. The wheel gives 45 / 180 = 0.25, and the gyro value is the 0.3 passed in by
  // the caller.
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
  // Carries the steering ramp from one call to the next, so every read in this test has to share
  // the same variable.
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
  // Input is one shared object for the whole process. A key left down here would still be held in
  // the next test.
  input.reset();
}

// Keys and arrow buttons are on or off, so they ramp; everything that has a position of its own
// (stick, tilt, wheel, the autopilot) steers at once, as far as it is pushed.
TEST(VehicleInputs, OnlyTheKeysAndArrowButtonsRamp) {
  World world;
  Input& input = Input::get();
  input.reset();
  const float step = 1.0f / 60;
  // Taken from the ramp's own settings, so retuning the first amount does not break the table
  // below.
  const float first = kHeldSteerRamp.first;
  struct Case {
    const char* what;
    // Puts one source into its held state. It runs only after the loop has cleared everything the
    // earlier cases touched.
    std::function<void()> hold;
    float firstStep;  // the steer on the step it is first held
  };
  const Case cases[] = {
      {"right arrow key", [&] { input.setKey(Key::Right, true); }, first},
      {"A key", [&] { input.setKey(Key::A, true); }, -first},
      {"right arrow button", [] { onScreenControls.ref().right = true; }, first},
      {"key and button held the same way count once",
       [&] {
         // Both sources ask for full left. Adding them up would give twice the first amount; the
         // expected value is a single one.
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
    // The keys, the screen controls and the control mode are three separate pieces of shared
    // state, and all must be cleared before hold(). Otherwise the tilt case, for example, would
    // leave its mode and its -0.7 behind for the next one.
    input.reset();
    onScreenControls = OnScreenControls{};
    mobileControlMode = kTouchButtons;
    c.hold();
    // Starts from the centre for each case, because the expected value is that of the very first
    // step. A ramp carried over would already be part of the way out.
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
  // Rounds to the nearest whole step. A tenth of a second is 6 steps, but the float division may
  // come out just under 6, and plain truncation would then run only 5.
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
  // The return runs at a steady rate, so the full travel of 1 divided by that rate is the longest
  // time a release can need.
  const float backTime = 1 / r.returnPerSecond;  // full to centre
  // The extra steps in some durations make up for rounding to whole steps. In the swing case the
  // steer runs from 1 to the centre in the return time, and the step after that lands on the first
  // amount to the other side; the range allows 0.05 more in case the crossing came a step early.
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
    // One value runs through all phases of a case, so a second phase starts from wherever the
    // first one left the steer.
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
  // Runs a tenth of a second past the return time, so the crossing is sure to be inside the loop.
  // At most one step may land within 0.05 of the centre; a ramp that grew from zero on the other
  // side would linger there for several.
  for (int i = 0; i < steps(backTime + 0.1f); ++i) {
    v = rampHeldSteer(v, -1, step);
    if (std::fabs(v) < 0.05f) ++nearCentre;
  }
  EXPECT_LE(nearCentre, 1);
}

// ---- the controller on Bullet ----

using test::makeTruck;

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
  // A dump truck on the flat and a camera following it that keeps it in sight.
  GameObject* siteWithCamera() {
    site(machineRow(Machine::DumpTruck).tuning);
    GameObject* cam = GameObject::create("Camera");
    cam->addComponent<FollowCamera>();
    cam->addComponent<SightlineFader>();
    return cam;
  }
  float forwardSpeed() const { return dot(truck->getComponent<Rigidbody>()->velocity(), truck->transform().forward()); }
  float yaw() const { return wrapAngle180(truck->transform().eulerAngles().y); }
  Transform& truckAt() const { return truck->transform(); }

  std::unique_ptr<World> world;
  // Set by the scene's builder, so every call of site() replaces it. A pointer kept from an
  // earlier call must not be used afterwards.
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

// A slab across the line (a roof over the vehicle, the camera above it) or a mesh the camera
// stands in would film over the picture as a ghost: it goes from sight instead, and comes back.
TEST_F(Driving, ASlabOrAMeshHoldingTheCameraIsHiddenNotGhosted) {
  struct Case {
    const char* what;
    Vec3 scale;
    // Where its middle lies on the line from the camera (0) to the truck (1); below zero, that many
    // metres straight under the camera.
    float along;
    float alpha;  // what is left of it while in the way
  };
  const Case cases[] = {
      {"a roof over the truck", {12, 0.6f, 8}, 0.6f, 0},
      {"a wall across the line", {8, 6, 0.4f}, 0.5f, 0},
      {"a shed the camera stands in", {5, 5, 5}, 0, 0},
      {"a roof just under the camera, clear of the line", {12, 0.6f, 4}, -1.6f, 0},
      {"a shed's top 2.3 m under the camera, clear of the line", {12, 4, 4}, -4.3f, 0},
      {"a shed between", {3, 3, 3}, 0.5f, -1},  // -1: the usual ghost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* cam = siteWithCamera();
    auto* fader = cam->getComponent<SightlineFader>();
    run(3);
    Vec3 eye = cam->transform().position(), truckAt = truck->transform().position() + Vec3{0, 1.5f, 0};
    GameObject* o = GameObject::create("InTheWay");
    o->transform().setPosition(c.along < 0 ? eye + Vec3{0, c.along, 0} : lerp(eye, truckAt, c.along));
    o->transform().setLocalScale(c.scale);
    auto* r = o->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Box), makeMaterial(Color::white()));
    run(1);
    ASSERT_TRUE(fader->fading(r));
    EXPECT_NEAR(r->sharedMaterial().color.a, c.alpha < 0 ? fader->fadedAlpha : c.alpha, 1e-4f);
    o->transform().setPosition(truckAt + Vec3{-40, 0, 0});
    run(1);
    EXPECT_FALSE(fader->fading(r));
    EXPECT_EQ(r->sharedMaterial().color.a, 1);
  }
}

// Backing for a moment lifts the view over the truck to look down past its tail, so the bay
// behind it is in sight, and never turns it round: the screen's left stays the truck's left. A
// brief touch of the brake changes nothing, and driving on brings the view back down behind.
TEST_F(Driving, BackingLiftsTheViewOverTheTailAndDrivingOnBringsItBack) {
  VehicleController* v = site(machineRow(Machine::DumpTruck).tuning);
  GameObject* cam = GameObject::create("Camera");
  auto* follow = cam->addComponent<FollowCamera>();
  run(2);
  Transform& t = truck->transform();
  auto inFront = [&] { return dot(cam->transform().position() - t.position(), t.forward()); };
  auto sameSides = [&] { return dot(cam->transform().right(), t.right()); };
  // Where the middle of the picture meets the ground, along the truck (negative: behind it).
  auto lookedAt = [&] {
    Vec3 eye = cam->transform().position(), f = cam->transform().forward();
    Vec3 ground = eye + f * ((t.position().y - eye.y) / f.y);
    return dot(ground - t.position(), t.forward());
  };
  ASSERT_LT(inFront(), -5) << "behind the truck to start with";
  float restHeight = cam->transform().position().y - t.position().y;

  v->programmaticInput = {0, 1, 0, false};  // a touch of the brake at rest: it starts to reverse
  run(0.3f);
  v->programmaticInput = {};
  run(2);
  EXPECT_FALSE(follow->lookingBack()) << "a brief touch";
  EXPECT_LT(inFront(), -5);

  v->programmaticInput = {0, 1, 0, false};  // held: backing at walking pace and more
  for (int i = 0; i < 200; ++i) {           // 4 s, the view swinging up the whole time
    run(0.02f);
    ASSERT_GT(sameSides(), 0.9f) << "the view never turns round, frame " << i;
  }
  EXPECT_TRUE(follow->lookingBack());
  EXPECT_LT(inFront(), -5) << "still behind the truck";
  EXPECT_GT(cam->transform().position().y - t.position().y, restHeight + 4) << "risen over it";
  EXPECT_LT(cam->transform().forward().y, -0.8f) << "looking steeply down";
  EXPECT_LT(lookedAt(), -2) << "at the ground behind its tail, the way it backs";
  // What floats over the cab (a guide 4.3 m up) sits well below the top of the picture, clear of
  // the strip the timer and the health bar take there (a 60-degree view: 0.58 is the top edge).
  Vec3 over = t.position() + Vec3{0, 4.3f, 0} - cam->transform().position();
  EXPECT_LT(dot(over, cam->transform().up()) / dot(over, cam->transform().forward()), 0.3f);

  v->programmaticInput = {0, 0, 0, false};  // stopped in reverse, easing into the bay: still looking
  run(2);
  EXPECT_TRUE(follow->lookingBack());

  v->programmaticInput = {1, 0, 0, false};  // and forward again
  run(4);
  EXPECT_FALSE(follow->lookingBack());
  EXPECT_LT(inFront(), -5);
  EXPECT_NEAR(cam->transform().position().y - t.position().y, restHeight, 1);
  EXPECT_GT(sameSides(), 0.9f);
}

// Easing into a bay is rocking between the pedals and small steering corrections. Once raised,
// the view stays up through a second of gas and a second of brake at a time, it rises and comes
// down without a jump, and a short steering input turns it no faster than the truck and leaves
// it lined up with the truck again soon after: players who saw the view drift round for a second
// after each correction lost which way the nose pointed.
TEST_F(Driving, TheRaisedViewRidesOutRockingAndKeepsTheTrucksHeading) {
  VehicleController* v = site(machineRow(Machine::DumpTruck).tuning);
  GameObject* cam = GameObject::create("Camera");
  auto* follow = cam->addComponent<FollowCamera>();
  run(2);
  Transform& t = truck->transform();
  float worstStep = 0, lastY = cam->transform().position().y;
  float bodyPeak = 0, viewPeak = 0, lastView = follow->transform().eulerAngles().y, lastBody = yaw();
  auto step = [&] {
    run(0.02f);
    float y = cam->transform().position().y;
    worstStep = std::max(worstStep, std::fabs(y - lastY));
    lastY = y;
    float view = cam->transform().eulerAngles().y, body = yaw();
    viewPeak = std::max(viewPeak, std::fabs(wrapAngle180(view - lastView)) / 0.02f);
    bodyPeak = std::max(bodyPeak, std::fabs(wrapAngle180(body - lastBody)) / 0.02f);
    lastView = view;
    lastBody = body;
  };
  v->programmaticInput = {0, 1, 0, false};
  for (int i = 0; i < 150; ++i) step();
  ASSERT_TRUE(follow->lookingBack());
  for (int rock = 0; rock < 3; ++rock)
    for (VehicleInput in : {VehicleInput{1, 0, 0, false}, VehicleInput{0, 1, 0, false}}) {
      v->programmaticInput = in;
      for (int i = 0; i < 50; ++i) {
        step();
        ASSERT_TRUE(follow->lookingBack()) << "rock " << rock << ", " << (in.throttle > 0 ? "gas" : "brake");
      }
    }
  bodyPeak = viewPeak = 0;
  for (int tap = 0; tap < 3; ++tap) {  // backing, a third of a second's full lock either way
    v->programmaticInput = {0, 1, tap % 2 ? -1.0f : 1.0f, false};
    for (int i = 0; i < 17; ++i) step();
    v->programmaticInput = {0, 1, 0, false};
    for (int i = 0; i < 40; ++i) step();
  }
  std::printf("backing taps: truck up to %.1f deg/s, raised view up to %.1f deg/s\n", bodyPeak, viewPeak);
  EXPECT_GT(bodyPeak, 10) << "the taps turned the truck";
  EXPECT_LE(viewPeak, bodyPeak) << "the raised view spun faster than the truck";
  // A longer swing while backing: half a second after it, the view is lined up with the truck.
  float before = yaw();
  v->programmaticInput = {0, 1, 1, false};
  for (int i = 0; i < 75; ++i) step();
  v->programmaticInput = {0, 1, 0, false};
  float turned = std::fabs(wrapAngle180(yaw() - before));
  for (int i = 0; i < 25; ++i) step();
  float lag = std::fabs(wrapAngle180(cam->transform().eulerAngles().y - yaw()));
  std::printf("backing swing of %.1f deg: the raised view %.1f deg behind half a second on\n", turned, lag);
  EXPECT_GT(turned, 10);
  EXPECT_LT(lag, turned * 0.15f) << "the view still drifting round after the truck had stopped turning";
  Vec3 eye = cam->transform().position(), f = cam->transform().forward();
  Vec3 ground = eye + f * ((t.position().y - eye.y) / f.y);
  EXPECT_LT(dot(ground - t.position(), t.forward()), -1.5f) << "looking at the ground behind the tail";
  v->programmaticInput = {1, 0, 0, false};
  for (int i = 0; i < 250 && follow->lookingBack(); ++i) step();
  EXPECT_FALSE(follow->lookingBack()) << "driving on brings it down";
  for (int i = 0; i < 100; ++i) step();
  EXPECT_LT(worstStep, 0.3f) << "metres up or down in one step: the view jumped";
}

// Peeking, the view rises behind the truck and looks down past its nose, at the ground just
// before it, where something low hidden by the cab would stand; let go, it comes back down.
TEST_F(Driving, PeekingLooksOverTheCabAtTheGroundBeforeTheNose) {
  site(machineRow(Machine::DumpTruck).tuning);
  GameObject* cam = GameObject::create("Camera");
  auto* follow = cam->addComponent<FollowCamera>();
  run(2);
  Transform& t = truck->transform();
  float restHeight = cam->transform().position().y - t.position().y;
  follow->peekOverTheNose(true);
  run(2);
  Vec3 eye = cam->transform().position(), f = cam->transform().forward();
  Vec3 ground = eye + f * ((t.position().y - eye.y) / f.y);
  EXPECT_LT(dot(eye - t.position(), t.forward()), -5) << "still behind the truck";
  EXPECT_GT(eye.y - t.position().y, restHeight + 4) << "risen over it";
  float ahead = dot(ground - t.position(), t.forward());
  EXPECT_GT(ahead, 4.5f) << "looking at the ground past the nose";
  EXPECT_LT(ahead, 10);
  follow->peekOverTheNose(false);
  float worstTurn = 0;  // degrees the view swung in one step on its way down
  for (int i = 0; i < 100; ++i) {
    Vec3 before = cam->transform().forward();
    run(0.02f);
    worstTurn = std::max(worstTurn, std::acos(std::min(1.0f, dot(before, cam->transform().forward()))) * kRad2Deg);
  }
  EXPECT_LT(worstTurn, 3) << "the view snapped round coming down";
  EXPECT_NEAR(cam->transform().position().y - t.position().y, restHeight, 0.5f);
}

// Turning hard at a crawl, the view stays behind the truck instead of lagging round to its side.
TEST_F(Driving, FollowCameraStaysBehindATruckTurningHardAtACrawl) {
  VehicleController* v = site(machineRow(Machine::DumpTruck).tuning);
  GameObject* cam = GameObject::create("Camera");
  cam->addComponent<FollowCamera>();
  v->programmaticInput = {0.5f, 0, 0, false};
  run(2);
  v->programmaticInput = {0.5f, 0, 1, false};
  float worst = 1;
  for (int i = 0; i < 300; ++i) {
    run(0.02f);
    Vec3 look = cam->transform().forward();
    look.y = 0;
    worst = std::min(worst, dot(look.normalized(), truckAt().forward()));
  }
  EXPECT_GT(std::fabs(yaw()), 60) << "it did turn";
  EXPECT_LT(std::acos(worst) * kRad2Deg, 10) << "the view kept within 10 degrees of the truck's heading";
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

namespace {

// Backing up is a slow job for the trucks: held from rest, the brake takes them to reverse speed
// gently, and a tap of a steer key there swings them less than the same tap forward would.
TEST_F(Driving, ReverseBuildsSpeedGentlyAndSteersSoftly) {
  struct Case {
    const char* name;
    Machine machine;
  };
  const Case cases[] = {{"dump truck", Machine::DumpTruck},
                        {"concrete truck", Machine::ConcreteTruck},
                        {"container truck", Machine::ContainerTruck}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VehicleController* v = site(machineRow(c.machine).tuning);
    v->programmaticInput = {0, 1, 0, false};
    float toTen = 0;
    while (v->speedKmh() < 10 && toTen < 20) {
      run(0.02f);
      toTen += 0.02f;
    }
    run(4);  // at its reverse speed
    float start = yaw();
    for (int tap = 0; tap < 2; ++tap) {  // two quarter-second taps, the wheels let straighten between
      v->programmaticInput = {0, 1, 1, false};
      run(0.25f);
      v->programmaticInput = {0, 1, 0, false};
      run(0.5f);
    }
    run(1);
    float swing = std::fabs(wrapAngle180(yaw() - start));
    EXPECT_GT(toTen, 2.3f) << "not a jump to speed";
    EXPECT_LT(swing, 7) << "two taps are a correction, not a turn";
  }
}

}  // namespace

// Backing off a post or into a bay: held from rest, the brake gets every machine moving back at a
// walking pace within a second and a half, and on to a truck's reverse speed (less for the crawlers).
TEST_F(Driving, ReverseGetsGoingLikeATruckFromRest) {
  struct Case {
    const char* name;
    Machine machine;
    float minAt1_5, minTop, maxTop;  // km/h
  };
  const Case cases[] = {
      {"dump truck", Machine::DumpTruck, 4, 9.5f, 12.5f},
      {"concrete truck", Machine::ConcreteTruck, 4, 9.5f, 12.5f},
      {"container truck", Machine::ContainerTruck, 4, 9.5f, 12.5f},
      {"road roller", Machine::Roller, 3, 5, 8.5f},
      {"dozer", Machine::Dozer, 3, 5, 8.5f},
      {"asphalt machine", Machine::AsphaltPaver, 3, 4, 6.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VehicleController* v = site(machineRow(c.machine).tuning);
    v->programmaticInput = {0, 1, 0, false};
    const float times[] = {1, 1.5f, 2, 3};  // seconds held
    float at[4] = {}, held = 0;
    for (int i = 0; i < 4; ++i) {
      run(times[i] - held);
      held = times[i];
      at[i] = -forwardSpeed() * 3.6f;
    }
    run(6);
    float top = -forwardSpeed() * 3.6f;
    EXPECT_TRUE(v->isReversing());
    EXPECT_GE(at[1], c.minAt1_5) << "under way within a second and a half";
    EXPECT_GE(top, c.minTop);
    EXPECT_LE(top, c.maxTop);
  }
}

// A hand-over passes the controls to another machine with the player's fingers still on the keys:
// what was held for the last machine does nothing to the next until let go; pressed again, or
// pressed fresh after the hand-over, it works at once.
TEST_F(Driving, KeysHeldAcrossAHandOverWaitToBePressedAgain) {
  VehicleController* first = site(machineRow(Machine::Dozer).tuning);
  GameObject* other = makeTruck("Next", {20, 0.8f, 0}, machineRow(Machine::DumpTruck).tuning);
  VehicleController* next = other->getComponent<VehicleController>();
  first->makeCurrent();
  run(0.5f);
  Input& input = Input::get();
  input.setKey(Key::Right, true);
  input.setKey(Key::Down, true);
  run(1);
  ASSERT_GT(first->steerAngle(), 10) << "the dozer turns on the held key";

  next->makeCurrent();
  input.setKey(Key::Down, false);
  run(0.1f);
  input.setKey(Key::Up, true);  // pressed after the hand-over: drives at once
  float startYaw = wrapAngle180(other->transform().eulerAngles().y);
  run(3);
  float fwd = dot(other->getComponent<Rigidbody>()->velocity(), other->transform().forward()) * 3.6f;
  EXPECT_GT(fwd, 10) << "a key pressed after the hand-over works";
  EXPECT_EQ(next->input().steer, 0) << "the held Right is ignored";
  EXPECT_NEAR(wrapAngle180(other->transform().eulerAngles().y - startYaw), 0, 1) << "the truck goes straight";
  EXPECT_EQ(first->input().steer, 0) << "and the dozer no longer reads the keys";

  input.setKey(Key::Right, false);
  run(0.1f);
  input.setKey(Key::Right, true);
  run(1);
  EXPECT_GT(next->steerAngle(), 5) << "pressed again, it steers";
  EXPECT_GT(wrapAngle180(other->transform().eulerAngles().y - startYaw), 5);
}

// Backing, the raised view also keeps the ground behind the tail in sight, and nothing big looms
// just before the lens: a roof over that ground near the camera, or an awning close before it,
// goes from sight though neither hides the truck itself; the road under it all stays.
TEST_F(Driving, WhatCoversTheGroundAroundTheTruckOrLoomsBeforeTheCameraIsHidden) {
  struct Case {
    const char* what;
    Vec3 scale;
    std::function<Vec3(Vec3 eye, const Transform& truck)> at;
    bool hidden;
  };
  const Case cases[] = {
      {"a roof over the ground behind the tail",
       {10, 0.4f, 1.5f},
       [](Vec3 eye, const Transform& t) { return lerp(eye, t.transformPoint({0, 0.2f, -5}), 0.4f); },
       true},
      {"an awning looming before the camera, clear of every line",
       {6, 0.4f, 6},
       [](Vec3 eye, const Transform&) { return eye + Vec3{6.5f, -4.7f, 4}; },
       true},
      {"the road under the truck",
       {10, 0.04f, 40},
       [](Vec3, const Transform& t) { return Vec3{t.position().x, 0.02f, t.position().z}; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* cam = siteWithCamera();
    auto* fader = cam->getComponent<SightlineFader>();
    auto* follow = cam->getComponent<FollowCamera>();
    VehicleController* v = truck->getComponent<VehicleController>();
    v->programmaticInput = {0, 1, 0, false};  // backing, the view raised over the tail
    run(4);
    v->programmaticInput = {};
    run(1);
    ASSERT_TRUE(follow->lookingBack());
    GameObject* o = GameObject::create("Piece");
    o->transform().setPosition(c.at(cam->transform().position(), truck->transform()));
    o->transform().setLocalScale(c.scale);
    auto* r = o->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Box), makeMaterial(Color::white()));
    run(1);
    EXPECT_EQ(fader->fading(r), c.hidden);
    EXPECT_NEAR(r->sharedMaterial().color.a, c.hidden ? 0 : 1, 1e-4f);
  }
}

// Out of the raised view: the driver who holds the gas and moves off forward means it, and the
// view comes down soon after the truck gets going, not after a long roll forward.
TEST_F(Driving, HoldingTheGasForwardBringsTheRaisedViewDownSoon) {
  VehicleController* v = site(machineRow(Machine::DumpTruck).tuning);
  GameObject* cam = GameObject::create("Camera");
  auto* follow = cam->addComponent<FollowCamera>();
  run(1);
  v->programmaticInput = {0, 1, 0, false};
  run(3);
  ASSERT_TRUE(follow->lookingBack());
  v->programmaticInput = {1, 0, 0, false};
  float held = 0, movingForward = -1;
  while (follow->lookingBack() && held < 4) {
    run(0.02f);
    held += 0.02f;
    if (movingForward < 0 && forwardSpeed() > 0.3f) movingForward = held;
  }
  ASSERT_GT(movingForward, 0);
  EXPECT_FALSE(follow->lookingBack());
  EXPECT_LT(held - movingForward, 0.95f) << "seconds of driving forward with the gas held, still looking back";
}
