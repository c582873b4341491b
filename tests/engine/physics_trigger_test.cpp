// Trigger reports with real Bullet: a two-sensor truck ("Front" and "Back") driving through a bay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

using namespace eng;

namespace {

struct Report {
  int step;
  std::string receiver;  // object whose behaviour got it
  std::string what;      // Enter / Stay / Exit
  std::string other;     // the other collider's tag
};

std::vector<Report> g_reports;
int g_step = 0;

class TriggerRecorder : public Behaviour {
 public:
  void OnTriggerEnter(Collider& o) override { add("Enter", o); }
  void OnTriggerStay(Collider& o) override { add("Stay", o); }
  void OnTriggerExit(Collider& o) override { add("Exit", o); }
  void add(const char* what, Collider& o) { g_reports.push_back({g_step, gameObject().name(), what, o.tag()}); }
};

// How many reports `receiver` got of `what` about `other`, and the first step one came.
int count(const std::string& receiver, const std::string& what, const std::string& other) {
  return int(std::count_if(g_reports.begin(), g_reports.end(), [&](const Report& r) {
    return r.receiver == receiver && r.what == what && r.other == other;
  }));
}
int firstStep(const std::string& receiver, const std::string& what, const std::string& other) {
  for (const Report& r : g_reports)
    if (r.receiver == receiver && r.what == what && r.other == other) return r.step;
  return -1;
}

GameObject* tagged(const char* name, const char* tag, GameObject* parent = nullptr) {
  GameObject* o = GameObject::create(name, parent);
  o->setTag(tag);
  return o;
}

// The bay: a static trigger 6 m long around the origin. The truck: a 4 m dynamic box body on no
// gravity, with two small sensors 1.6 m ahead and behind its centre.
class TwoSensorTruck : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    world.registerScene("Site", [this] {
      GameObject* bay = tagged("Bay", "Bay");
      auto* trigger = bay->addComponent<BoxCollider>();
      trigger->setSize({4, 3, 6});
      trigger->setTrigger(true);
      bay->addComponent<TriggerRecorder>();

      truck = tagged("Truck", "Player");
      truck->transform().setPosition({0, 0, -12});
      body = truck->addComponent<Rigidbody>();
      body->setMass(1000);
      body->setUseGravity(false);
      body->setFreezeRotation(true, true, true);
      truck->addComponent<BoxCollider>()->setSize({2, 1, 4});
      truck->addComponent<TriggerRecorder>();
      for (auto [name, z] : {std::pair{"Front", 1.6f}, std::pair{"Back", -1.6f}}) {
        GameObject* s = tagged(name, name, truck);
        s->transform().setLocalPosition({0, 1.0f, z});
        auto* c = s->addComponent<BoxCollider>();
        c->setSize({0.4f, 0.4f, 0.4f});
        c->setTrigger(GetParam());
        s->addComponent<TriggerRecorder>();
      }
    });
    reload();
  }
  // A fresh site, the truck 12 m before the bay.
  void reload() {
    world.loadSceneNow("Site");
    g_reports.clear();
    g_step = 0;
  }

  // One frame of exactly one fixed step.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++g_step;
      world.frame(0.02f);
    }
  }
  // Drives at 5 m/s until the truck's centre reaches z.
  void driveTo(float z, float speed = 5) {
    body->setVelocity({0, 0, z > truck->transform().position().z ? speed : -speed});
    for (int i = 0; i < 1000 && std::abs(truck->transform().position().z - z) > speed * 0.02f; ++i) step();
    body->setVelocity({});
  }
  GameObject* sensor(const char* name) { return truck->transform().find(name) ? &truck->transform().find(name)->gameObject() : nullptr; }

  World world;
  GameObject* truck = nullptr;
  Rigidbody* body = nullptr;
};

TEST_P(TwoSensorTruck, EntersFrontFirstAndEverySideHearsWhoItMet) {
  driveTo(0);
  ASSERT_GT(firstStep("Bay", "Enter", "Front"), 0);
  EXPECT_LT(firstStep("Bay", "Enter", "Front"), firstStep("Bay", "Enter", "Back"));
  EXPECT_EQ(count("Bay", "Enter", "Front"), 1);
  EXPECT_EQ(count("Bay", "Enter", "Back"), 1);
  EXPECT_EQ(count("Bay", "Enter", "Player"), 1);  // the truck's own box
  // The sensors hear the bay on their own objects, and so does the body they ride on.
  EXPECT_EQ(count("Front", "Enter", "Bay"), 1);
  EXPECT_EQ(count("Back", "Enter", "Bay"), 1);
  EXPECT_EQ(count("Truck", "Enter", "Bay"), 3);  // via its box, Front and Back
  EXPECT_EQ(count("Bay", "Exit", "Front") + count("Bay", "Exit", "Back"), 0);

  // Stay on every step while inside, the entering step included.
  int before = count("Bay", "Stay", "Back");
  step(10);
  EXPECT_EQ(count("Bay", "Stay", "Back"), before + 10);
  EXPECT_EQ(count("Bay", "Stay", "Front"), g_step - firstStep("Bay", "Enter", "Front") + 1);
}

TEST_P(TwoSensorTruck, BackingOutTheRearLeavesWhileTheFrontStays) {
  driveTo(0);
  driveTo(-3.5f);  // Back (at -5.1) is out of the bay (ends at -3), Front (at -1.9) still in
  EXPECT_EQ(count("Bay", "Exit", "Back"), 1);
  EXPECT_EQ(count("Bay", "Exit", "Front"), 0);
  EXPECT_EQ(count("Back", "Exit", "Bay"), 1);
  int front = count("Bay", "Stay", "Front"), back = count("Bay", "Stay", "Back");
  step(5);
  EXPECT_EQ(count("Bay", "Stay", "Front"), front + 5);
  EXPECT_EQ(count("Bay", "Stay", "Back"), back);
}

TEST_P(TwoSensorTruck, TeleportedAwayEverythingLeavesInOneStep) {
  driveTo(0);
  truck->transform().setPosition({50, 0, 0});
  step();
  EXPECT_EQ(firstStep("Bay", "Exit", "Front"), g_step);
  EXPECT_EQ(firstStep("Bay", "Exit", "Back"), g_step);
  EXPECT_EQ(firstStep("Bay", "Exit", "Player"), g_step);
  EXPECT_EQ(count("Truck", "Exit", "Bay"), 3);
}

// Whatever takes a sensor away inside the bay ends its overlap at once, on both sides.
TEST_P(TwoSensorTruck, SensorTakenAwayInsideExits) {
  struct Case {
    const char* how;
    void (*takeAway)(GameObject* sensor);
    bool sensorHears;  // its own object is still there and active
  };
  const Case cases[] = {
      {"collider disabled", [](GameObject* s) { s->getComponent<BoxCollider>()->setEnabled(false); }, true},
      {"object deactivated", [](GameObject* s) { s->setActive(false); }, false},
      {"object destroyed", [](GameObject* s) { destroy(s); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    reload();
    driveTo(0);
    c.takeAway(sensor("Front"));
    if (std::string(c.how) == "object destroyed") step();  // destroys happen at the frame's end
    EXPECT_EQ(count("Bay", "Exit", "Front"), 1);
    EXPECT_EQ(count("Front", "Exit", "Bay"), c.sensorHears ? 1 : 0);
    int stays = count("Bay", "Stay", "Front");
    step(3);
    EXPECT_EQ(count("Bay", "Stay", "Front"), stays);
    EXPECT_EQ(count("Bay", "Exit", "Front"), 1);
    EXPECT_EQ(count("Bay", "Exit", "Back"), 0);
  }
}

// A sensor moved on its parked truck (a boom swung out) meets the bay where it went, and only it.
TEST_P(TwoSensorTruck, SensorMovedOnTheParkedTruckMeetsTheBayWhereItWent) {
  step();
  GameObject* front = sensor("Front");
  front->transform().setLocalPosition({0, 1.0f, 12});  // the truck stays at z -12; Front now at 0
  step();
  EXPECT_EQ(firstStep("Bay", "Enter", "Front"), g_step);
  EXPECT_EQ(count("Front", "Enter", "Bay"), 1);
  EXPECT_EQ(count("Bay", "Enter", "Back"), 0);
  EXPECT_EQ(count("Bay", "Enter", "Player"), 0);
  EXPECT_NEAR(truck->transform().position().z, -12, 1e-4f);

  front->transform().setLocalPosition({0, 1.0f, 1.6f});
  step();
  EXPECT_EQ(firstStep("Bay", "Exit", "Front"), g_step);
  EXPECT_EQ(count("Bay", "Exit", "Front"), 1);
}

TEST_P(TwoSensorTruck, DisabledReceiversHearNothing) {
  world.frame(0.02f);
  GameObject::find("Bay")->getComponent<TriggerRecorder>()->setEnabled(false);
  driveTo(0);
  EXPECT_EQ(count("Bay", "Enter", "Front"), 0);
  EXPECT_EQ(count("Front", "Enter", "Bay"), 1);
}

INSTANTIATE_TEST_SUITE_P(Sensors, TwoSensorTruck, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "TriggerSensors" : "SolidSensors"; });

// Two static triggers never report to each other; one on a kinematic body does.
TEST(Triggers, TwoTriggersReportOnlyWhenOneHasABody) {
  for (bool withBody : {false, true}) {
    SCOPED_TRACE(withBody ? "one on a kinematic body" : "both static");
    g_reports.clear();
    World world;
    world.registerScene("S", [&] {
      for (const char* name : {"A", "B"}) {
        GameObject* o = tagged(name, name);
        o->transform().setPosition({name[0] == 'A' ? 0.0f : 0.5f, 0, 0});
        auto* c = o->addComponent<SphereCollider>();
        c->setTrigger(true);
        o->addComponent<TriggerRecorder>();
        if (withBody && name[0] == 'B') o->addComponent<Rigidbody>()->setKinematic(true);
      }
    });
    world.loadSceneNow("S");
    world.frame(0.02f);
    EXPECT_EQ(count("A", "Enter", "B"), withBody ? 1 : 0);
    EXPECT_EQ(count("B", "Enter", "A"), withBody ? 1 : 0);
  }
}

}  // namespace
