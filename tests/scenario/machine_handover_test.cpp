// Two machines on one level with real physics: the machine in play drives into the hand-over
// zone, stops there, and the other one becomes the machine in play; nothing else hands over.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/site_notice.h"
#include "src/machines/machine_handover.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/vehicles.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::VehicleController;

// Two trucks side by side heading north, the one on the left in play; a zone across both lanes
// ahead hands the work from the left one to the right one and shows the right one's goal.
struct Yard {
  test::Harness h;
  VehicleController *first = nullptr, *second = nullptr;
  GameObject* goal = nullptr;
  MachineHandover* handover = nullptr;

  Yard() {
    h.world.registerScene("Yard", [this] {
      prefab::ground(nullptr, "Ground", {0, 0, 0}, {200, 200}, eng::TextureKind::Gravel);
      // The one built last is the machine in play.
      second = prefab::dumpTruck(nullptr, "Second", {5, 0, 0}, 0)->getComponent<VehicleController>();
      first = prefab::dumpTruck(nullptr, "First", {-5, 0, 0}, 0)->getComponent<VehicleController>();
      goal = GameObject::create("SecondGoal");
      goal->setActive(false);
      handover = prefab::triggerZone(nullptr, "Handover", {0, 0, 25}, {20, 3, 2})->addComponent<MachineHandover>();
      handover->from = first;
      handover->next = second;
      handover->reveal = goal;
    });
    h.open("Yard");
  }

  // Drives `v` north until its nose is past the zone.
  void driveThrough(VehicleController* v) {
    v->programmaticInput = {.throttle = 0.6f};
    ASSERT_TRUE(h.runUntil([&] { return v->transform().position().z > 32; }, 20));
    v->programmaticInput = {.brake = 1};
  }
};

TEST(MachineHandover, TheMachineInPlayHandsOverAsItDrivesInAndStaysPut) {
  Yard y;
  ASSERT_EQ(VehicleController::current(), y.first);
  y.first->programmaticInput = {.throttle = 0.6f};
  ASSERT_TRUE(y.h.runUntil([&] { return VehicleController::current() == y.second; }, 20));
  EXPECT_TRUE(y.goal->activeSelf());
  EXPECT_TRUE(y.first->programmaticInput.handbrake);
  EXPECT_EQ(y.first->programmaticInput.throttle, 0);
  y.h.seconds(4);
  EXPECT_LT(y.first->body()->speed(), 0.3f) << "the machine whose work is done stands where it handed over";
  EXPECT_LT(y.first->transform().position().z, 40);

  // The new machine in play drives through the same zone: nothing more happens.
  y.driveThrough(y.second);
  EXPECT_EQ(VehicleController::current(), y.second);
  EXPECT_EQ(y.h.log.count("handover First > Second"), 1);
}

TEST(MachineHandover, AMachineNotInPlayDrivesThroughWithoutHandingOver) {
  Yard y;
  y.driveThrough(y.second);
  EXPECT_EQ(VehicleController::current(), y.first);
  EXPECT_FALSE(y.goal->activeSelf());
  EXPECT_FALSE(y.handover->handedOver());
}

TEST(MachineHandover, SaysOnceAMomentBeforeTheZoneThatTheTurnEnds) {
  Yard y;
  y.handover->warning = "Done with the first truck: the second is next.";
  y.h.seconds(1);
  EXPECT_NE(notice::current.get().text, y.handover->warning) << "not while still far off";
  y.first->programmaticInput = {.throttle = 0.6f};
  ASSERT_TRUE(y.h.runUntil([&] { return y.handover->warned(); }, 20));
  EXPECT_EQ(notice::current.get().text, y.handover->warning);
  EXPECT_EQ(VehicleController::current(), y.first) << "said before the hand-over, not with it";
  float gap = 25 - y.first->transform().position().z;
  EXPECT_GT(gap, 4) << "early enough to read before the switch";
  EXPECT_LE(gap, MachineHandover::kWarnMetres + 0.5f);
  int serial = notice::current.get().serial;
  y.first->programmaticInput = {.throttle = 0.1f};
  y.h.seconds(0.5);
  EXPECT_EQ(notice::current.get().serial, serial) << "said once, not every frame";
}

TEST(MachineHandover, TheNextMachineTakesOverWhereItIsPutFacingItsWayAndDrivesOff) {
  Yard y;
  y.h.seconds(1);  // both settled on their wheels
  y.handover->start = MachineHandover::Start{{30, 0, -10}, -90};
  y.first->programmaticInput = {.throttle = 0.6f};
  ASSERT_TRUE(y.h.runUntil([&] { return VehicleController::current() == y.second; }, 20));
  y.h.seconds(2);
  eng::Vec3 at = y.second->transform().position();
  EXPECT_NEAR(at.x, 30, 0.5f);
  EXPECT_NEAR(at.z, -10, 0.5f);
  EXPECT_LT(y.second->transform().forward().x, -0.98f) << "facing west, as it was put";
  EXPECT_LT(y.second->body()->speed(), 0.3f) << "standing on its wheels, neither sunk nor thrown";
  y.second->programmaticInput = {.throttle = 0.6f};
  y.h.seconds(4);
  EXPECT_LT(y.second->transform().position().x, 25) << "it drives off the way it faces";
}

}  // namespace
