// A machine's sound component on real Bullet: what it tells the mixer as the vehicle drives,
// reverses and rolls over different ground, as its joints move, by its distance to the listener,
// and on a hard contact.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/vehicle/machine_sound.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/machine_table.h"

using namespace eng;

namespace {

// The tests build a small site, step it in frames of 0.02 s and read MachineSound's state(), the
// values behind the machine's voice, or ask Audio how many machines and sounds it holds. site()
// makes the world, lays the ground, places the listener and then runs the test's own content, so
// it has to come before run(). Each call replaces the world, which leaves pointers into the
// previous one dangling. Machines are driven through programmaticInput, or by moving their
// transforms directly.
class MachineSounds : public ::testing::Test {
 protected:
  // A new run with flat ground (of `gravel`, or no surface below 0), a listener and the scene's
  // own content.
  void site(float gravel, std::function<void()> content) {
    // The old world has to be gone before the new one is constructed; with the assignment alone,
    // the two would exist side by side for a moment.
    world.reset();
    world = std::make_unique<World>();
    world->registerScene("Site", [this, gravel, content] {
      GameObject* g = GameObject::create("Ground");
      // The box is 1 m thick, so its top lies at height 0.
      g->transform().setPosition({0, -0.5f, 0});
      g->addComponent<BoxCollider>()->setSize({2000, 1, 2000});
      if (gravel >= 0) g->addComponent<TyreSurface>()->gravel = gravel;
      listener = GameObject::create("Main Camera");
      listener->setTag("MainCamera");
      listener->transform().setPosition({0, 4, -10});
      listener->addComponent<Camera>();
      content();
    });
    world->loadSceneNow("Site");
    run(0.1f);
  }
  void run(float seconds) {
    // Adding a half rounds to the nearest frame: 0.1 s is 5 frames even if the division comes out
    // just under 5.
    for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) world->frame(0.02f);
  }
  std::unique_ptr<World> world;
  GameObject* listener = nullptr;
};

// A drivable truck with its origin at axle height. The shell's underside is 0.3 m above that and
// the tyres reach 0.55 m below it, so the truck stands on its wheels and not on its body.
GameObject* truck(Vec3 at) {
  GameObject* t = GameObject::create("Truck");
  t->transform().setPosition(at);
  t->addComponent<Rigidbody>();
  auto* shell = t->addComponent<BoxCollider>();
  shell->setSize({2.4f, 1.4f, 6});
  shell->setCenter({0, 1.0f, 0});
  for (float x : {-1.0f, 1.0f})
    for (float z : {2.0f, -2.0f}) {
      GameObject* w = GameObject::create("Wheel", t);
      w->transform().setLocalPosition({x, 0, z});
      w->addComponent<WheelCollider>()->radius = 0.55f;
    }
  t->addComponent<VehicleController>()->setTuning(machineRow(Machine::DumpTruck).tuning);
  t->addComponent<MachineSound>()->tone = machineRow(Machine::DumpTruck).tone;
  return t;
}

TEST_F(MachineSounds, TheEngineAndTyresFollowTheDrivingAndTheBeeperTheReverseGear) {
  GameObject* t = nullptr;
  site(0.2f, [&] { t = truck({0, 0.8f, 0}); });
  auto* v = t->getComponent<VehicleController>();
  auto* sound = t->getComponent<MachineSound>();
  run(1);
  EXPECT_LT(sound->state().rpm, 0.05f) << "idling";
  EXPECT_LT(sound->state().tyreSpeed, 0.01f);
  EXPECT_TRUE(sound->state().running);
  EXPECT_EQ(Audio::machineCount(), 1);

  v->programmaticInput = {1, 0, 0, false};
  run(4);
  EXPECT_GT(sound->state().rpm, 0.3f);
  EXPECT_EQ(sound->state().load, 1);
  // Tyre speed is in parts of 15 m/s: 27 km/h is 7.5 m/s, which gives 0.5.
  EXPECT_NEAR(sound->state().tyreSpeed, v->speedKmh() / 3.6f / 15, 0.05f);
  EXPECT_FLOAT_EQ(sound->state().gravel, 0.2f) << "the ground's surface";
  EXPECT_FALSE(sound->state().reversing);

  v->programmaticInput = {0, 1, 0, false};
  // Long enough to brake from the forward run and then back up; the assert below makes sure the
  // truck really is in reverse before its beeper is judged.
  run(6);
  ASSERT_TRUE(v->isReversing());
  EXPECT_TRUE(sound->state().reversing);

  t->setActive(false);
  // Two channels for each of the 4800 sample frames that listen() is asked for.
  std::vector<float> samples(2 * 4800);
  Audio::listen(samples.data(), 4800);  // the voice fades out as it is heard
  EXPECT_EQ(Audio::machineCount(), 0);
}

TEST_F(MachineSounds, GroundWithoutASurfaceCountsAsSiteGravel) {
  GameObject* t = nullptr;
  // A negative gravel leaves the ground without a TyreSurface, so the sound has to fall back on
  // the default.
  site(-1, [&] { t = truck({0, 0.8f, 0}); });
  t->getComponent<VehicleController>()->programmaticInput = {1, 0, 0, false};
  run(2);
  EXPECT_FLOAT_EQ(t->getComponent<MachineSound>()->state().gravel, TyreSurface::kDefaultGravel);
}

TEST_F(MachineSounds, TheHydraulicsWhineAndTheEngineRevsWhileTheJointsMove) {
  GameObject *arm = nullptr, *hook = nullptr;
  MachineSound* sound = nullptr;
  site(1, [&] {
    GameObject* crane = GameObject::create("Crane");
    arm = GameObject::create("Arm", crane);
    hook = GameObject::create("Hook", crane);
    sound = crane->addComponent<MachineSound>();
    sound->tone = site_tones::crane();
    sound->joints = {arm, hook};
  });
  run(0.5f);
  EXPECT_EQ(sound->state().hydraulic, 0) << "at rest";
  EXPECT_NEAR(sound->state().rpm, 0.1f, 1e-4f) << "idling";
  struct Case {
    float degreesPerSecond, metresPerSecond, work;
  };
  // Full work is 35 degrees or 1.5 m a second, so 17.5 and 0.75 each give 0.5. The third case has
  // one joint at full speed and the other slower, the fourth is far too fast, and both stay at 1.
  // The revs follow as 0.1 + 0.5 * work: 0.35 at half work and 0.6 at full.
  for (Case c : {Case{17.5f, 0, 0.5f}, Case{0, 0.75f, 0.5f}, Case{10, 1.5f, 1}, Case{200, 0, 1}}) {
    for (int i = 0; i < 10; ++i) {
      // Moves the joint by one frame's share of its speed, 0.35 degrees at 17.5 a second; the
      // sound has only this movement to judge by.
      arm->transform().setLocalEulerAngles({0, 0, arm->transform().localEulerAngles().z + c.degreesPerSecond * 0.02f});
      hook->transform().setLocalPosition(hook->transform().localPosition() + Vec3{0, -c.metresPerSecond * 0.02f, 0});
      world->frame(0.02f);
    }
    EXPECT_NEAR(sound->state().hydraulic, c.work, 0.02f) << c.degreesPerSecond << " " << c.metresPerSecond;
    EXPECT_NEAR(sound->state().rpm, 0.1f + 0.5f * c.work, 0.02f);
  }
  run(0.1f);
  EXPECT_EQ(sound->state().hydraulic, 0) << "stopped";
}

TEST_F(MachineSounds, FartherFromTheListenerIsQuieterAndPastItsRangeSilent) {
  MachineSound* sound = nullptr;
  GameObject* machine = nullptr;
  site(1, [&] {
    machine = GameObject::create("Dozer");
    sound = machine->addComponent<MachineSound>();
  });
  struct Case {
    float distance, gain;
  };
  // The expected gains are 15 / distance, so 0.5 at 30 m and 0.25 at 60 m. At 80 m a fade to
  // silence at 90 m comes on top: 0.1875 * 10 / 22.5 is about 0.083.
  for (Case c : {Case{10, 1}, Case{30, 0.5f}, Case{60, 0.25f}, Case{80, 15.0f / 80 * 10 / 22.5f}, Case{95, 0}}) {
    machine->transform().setPosition(listener->transform().position() + Vec3{c.distance, 0, 0});
    run(0.02f);
    EXPECT_NEAR(sound->state().gain, c.gain, 0.01f) << c.distance;
  }
}

TEST_F(MachineSounds, AHardContactThudsAndAGentleOneDoesNot) {
  // The hard drop goes first, so the 0 expected of the gentle one also shows that no thud carries
  // over into the next world.
  for (float height : {4.0f, 0.05f}) {
    site(1, [height] {
      GameObject* skip = GameObject::create("Skip");  // a steel bin, dropped
      // The bin is 1 m high, so this leaves exactly `height` of air beneath it.
      skip->transform().setPosition({0, 0.5f + height, 0});
      skip->addComponent<Rigidbody>();
      skip->addComponent<BoxCollider>()->setSize({2, 1, 3});
      skip->addComponent<MachineSound>()->tone.loudness = 0;
    });
    // A fall of 4 m takes about 0.9 s, so the bin has landed by then and its thud must still be
    // sounding.
    run(1.5f);
    if (height > 1) {
      EXPECT_GE(Audio::activeSounds(), 1) << height;
    } else {
      EXPECT_EQ(Audio::activeSounds(), 0) << height;
    }
  }
}

}  // namespace
