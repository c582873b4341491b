// Same inputs from the same start give the same transforms: twice in one process and in a second
// process (this test binary run again on itself).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"

using namespace eng;

namespace {

// Traffic the way the game drives it: torques and steering straight on the wheels, braking when
// its ray sees something close ahead.
class TrafficDriver : public Behaviour {
 public:
  float steer = 10;
  void FixedUpdate() override {
    RaycastHit hit;
    Vec3 ahead = transform().position() + Vec3{0, 0.8f, 0};
    bool blocked = Physics::raycast(ahead, transform().forward(), 6, &hit, &gameObject());
    for (auto* w : gameObject().getComponentsInChildren<WheelCollider>()) {
      w->motorTorque = blocked ? 0.0f : 250.0f;
      w->brakeTorque = blocked ? 2000.0f : 0.0f;
      if (w->transform().localPosition().z > 0) w->steerAngle = steer;
    }
  }
};

GameObject* car(const char* name, Vec3 at, float yaw) {
  GameObject* c = GameObject::create(name);
  c->transform().setPosition(at);
  c->transform().setEulerAngles({0, yaw, 0});
  auto* rb = c->addComponent<Rigidbody>();
  rb->setMass(1200);
  rb->setCenterOfMass({0, -0.2f, 0});
  auto* shell = c->addComponent<BoxCollider>();
  shell->setSize({1.8f, 1, 4});
  shell->setCenter({0, 0.6f, 0});
  for (float x : {-0.8f, 0.8f})
    for (float z : {1.3f, -1.3f}) {
      GameObject* w = GameObject::create("Wheel", c);
      w->transform().setLocalPosition({x, 0, z});
      w->addComponent<WheelCollider>()->radius = 0.35f;
    }
  return c;
}

// 10 s of a truck (on the autopilot's input), six traffic cars crossing paths and a stack of
// boxes in the way; returns a hash of every body's pose.
uint64_t drive(float steerBias = 0) {
  World world;
  world.registerScene("Site", [&] {
    GameObject* g = GameObject::create("Ground");
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>()->setSize({400, 1, 400});
    for (int i = 0; i < 6; ++i) {
      GameObject* c = car("Car", {float(i % 3) * 12 - 12, 0.6f, float(i / 3) * 14 - 7}, float(i) * 60);
      c->addComponent<TrafficDriver>()->steer = 8.0f + float(i) * 3;
    }
    for (int i = 0; i < 5; ++i) {
      GameObject* b = GameObject::create("Crate");
      b->transform().setPosition({3, 0.5f + float(i) * 1.01f, 20});
      b->addComponent<Rigidbody>()->setMass(50);
      b->addComponent<BoxCollider>();
    }
    GameObject* truck = car("Truck", {0, 0.6f, 0}, 0);
    truck->addComponent<VehicleController>()->readsPlayerInput = false;
  });
  world.loadSceneNow("Site");
  auto* truck = GameObject::find("Truck")->getComponent<VehicleController>();
  for (int frame = 0; frame < 500; ++frame) {
    float t = float(frame) * 0.02f;
    truck->programmaticInput = {t < 7 ? 1.0f : 0.0f, t >= 7 ? 1.0f : 0.0f, std::sin(t * 0.7f) * 0.6f + steerBias,
                                t > 9.5f};
    world.frame(0.02f);
  }
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    h = (h ^ bits) * 1099511628211ull;
  };
  world.forEachActiveObject([&](GameObject& o) {
    if (!o.getComponent<Rigidbody>()) return true;
    Vec3 p = o.transform().position();
    Quat q = o.transform().rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
    return true;
  });
  return h;
}

TEST(Determinism, SameDriveTwiceInOneProcess) {
  uint64_t first = drive();
  EXPECT_EQ(drive(), first);
  EXPECT_NE(drive(0.01f), first);  // and the hash does see a small change of input
}

TEST(Determinism, SameDriveInAnotherProcess) {
  if (std::getenv("GW_DETERMINISM_CHILD")) {
    std::printf("DRIVE-HASH %llu\n", static_cast<unsigned long long>(drive()));
    return;
  }
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
  std::string cmd = std::string("GW_DETERMINISM_CHILD=1 '") + self +
                    "' --gtest_filter=Determinism.SameDriveInAnotherProcess 2>/dev/null";
  FILE* child = popen(cmd.c_str(), "r");
  ASSERT_TRUE(child);
  unsigned long long theirs = 0;
  bool found = false;
  char line[512];
  while (std::fgets(line, sizeof(line), child))
    if (std::sscanf(line, "DRIVE-HASH %llu", &theirs) == 1) found = true;
  EXPECT_EQ(pclose(child), 0);
  ASSERT_TRUE(found);
  EXPECT_EQ(theirs, static_cast<unsigned long long>(drive()));
}

}  // namespace
