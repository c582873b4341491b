// What a driven machine leaves behind, on real Bullet: dust only on loose ground and at speed,
// smoke from its stack that thickens with the throttle, and grit on a hard contact.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particles.h"
#include "engine/vehicle/machine_sound.h"
#include "engine/vehicle/machine_trail.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/machine_table.h"
#include "tests/engine/test_truck.h"

using namespace eng;

namespace {

TEST(MachineTrailDust, OnlyLooseGroundAtSpeedThrowsDust) {
  struct Case {
    float speed, gravel;
    bool dusty;
  } cases[] = {
      {10, 0.05f, false},  // asphalt
      {10, 1.0f, true},    // dirt
      {1, 1.0f, false},    // dirt, crawling
      {-10, 1.0f, true},   // dirt, reversing
      {10, 0.7f, true},    // ground of no stated surface
  };
  for (const Case& c : cases)
    EXPECT_EQ(MachineTrail::dustAmount(c.speed, c.gravel) > 0, c.dusty) << c.speed << " m/s on " << c.gravel;
  EXPECT_LT(MachineTrail::dustAmount(5, 1), MachineTrail::dustAmount(12, 1)) << "faster, dustier";
  EXPECT_LE(MachineTrail::dustAmount(40, 1), 1.0f);
}

class MachineTrails : public ::testing::Test {
 protected:
  // Flat ground of `gravel`, a truck with a stack driving on it, and a wall across its way.
  void site(float gravel) {
    world = std::make_unique<World>();
    world->registerScene("Site", [this, gravel] {
      GameObject* g = GameObject::create("Ground");
      g->transform().setPosition({0, -0.5f, 0});
      g->addComponent<BoxCollider>()->setSize({2000, 1, 2000});
      g->addComponent<TyreSurface>()->gravel = gravel;
      GameObject* wall = GameObject::create("Wall");
      wall->transform().setPosition({0, 1.5f, 60});
      wall->addComponent<BoxCollider>()->setSize({20, 3, 1});
      truck = test::makeTruck("Truck", {0, 0.8f, 0}, machineRow(Machine::DumpTruck).tuning);
      GameObject* stack = GameObject::create("Stack", truck);
      stack->transform().setLocalPosition({1, 3, 1.5f});
      truck->addComponent<MachineTrail>();
    });
    world->loadSceneNow("Site");
    run(0.1f);
  }
  void run(float seconds) {
    for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) world->frame(0.02f);
  }
  size_t alive(const char* effect) const {
    size_t n = 0;
    for (auto* fx : truck->getComponentsInChildren<ParticleEffect>(true))
      if (fx->gameObject().name() == effect) n += fx->particles().size();
    return n;
  }
  std::unique_ptr<World> world;
  GameObject* truck = nullptr;
};

TEST_F(MachineTrails, DirtRaisesDustBehindTheRearWheelsAndAsphaltNone) {
  for (auto [gravel, dusty] : {std::pair{1.0f, true}, std::pair{0.05f, false}}) {
    site(gravel);
    run(1);
    EXPECT_EQ(alive("WheelDust"), 0u) << "standing still";
    truck->getComponent<VehicleController>()->programmaticInput = {1, 0, 0, false};
    run(3);
    EXPECT_EQ(alive("WheelDust") > 0, dusty) << "driving on gravel " << gravel;
    world.reset();
  }
}

TEST_F(MachineTrails, TheStackSmokesThickerOnTheThrottleAndAHitThrowsGrit) {
  site(1.0f);
  run(2);
  size_t idle = alive("StackSmoke");
  EXPECT_GT(idle, 0u) << "it idles with a thin smoke";
  EXPECT_EQ(alive("HitDust"), 0u);
  truck->getComponent<VehicleController>()->programmaticInput = {1, 0, 0, false};
  run(2);
  EXPECT_GT(alive("StackSmoke"), idle);
  // Full throttle towards the wall until it strikes it.
  for (int i = 0; i < 600 && alive("HitDust") == 0; ++i) run(0.02f);
  EXPECT_GT(alive("HitDust"), 0u) << "striking the wall";
}

}  // namespace
