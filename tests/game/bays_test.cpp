// The parking bays and finish zones with real physics: a kinematic truck with its two sensors is
// moved into and out of a bay's trigger.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "src/flow/scene_names.h"
#include "src/level/bays.h"
#include "src/level/game_manager.h"
#include "src/machines/load_truck.h"
#include "src/scenes/prefabs/props.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// A truck 8 m long whose sensors sit 3.6 m ahead of and behind its centre; the bay is 10 m long
// along z, centred at the origin.
struct Yard {
  // Both pointers stay null until build() runs, which happens inside a scene builder when a
  // harness opens the scene, so tests may use them only after that.
  GameObject* truck = nullptr;
  GameObject* bay = nullptr;

  void build() {
    truck = GameObject::create("Truck");
    truck->setTag("Player");
    truck->transform().setPosition({0, 1, -30});
    truck->addComponent<eng::Rigidbody>()->setKinematic(true);
    truck->addComponent<eng::BoxCollider>()->setSize({2, 1, 7});
    // The same string serves as name and tag: the bays report the sensors separately as Front and
    // Back, and a test looks one up by its name. The offsets are local, so both sensors follow
    // whatever position the truck is given.
    for (auto [tag, z] : {std::pair{"Front", 3.6f}, std::pair{"Back", -3.6f}}) {
      GameObject* s = GameObject::create(tag, truck);
      s->setTag(tag);
      s->transform().setLocalPosition({0, 0, z});
      auto* c = s->addComponent<eng::BoxCollider>();
      c->setSize({0.5f, 0.5f, 0.5f});
      c->setTrigger(true);
    }
    bay = prefab::parkingBay(nullptr, "Bay", {0, 0, 0}, {4, 10});
  }
  // The truck jumps to the new place without passing through the points between, and the trigger
  // flags change only once frames have run, so a caller has to step the harness afterwards.
  void truckAt(float z) { truck->transform().setPosition({0, 1, z}); }
};

struct Bays : ::testing::Test {
  test::Harness h;
  Yard yard;
  // Opens a scene holding the truck and a bay driven by the given component, and returns that
  // component. The builder writes to a local variable by reference, so "Yard" must be opened only
  // from within this function. The two frames let the scene settle while the truck is still far
  // away at z -30.
  template <class Bay>
  Bay* open() {
    Bay* bay = nullptr;
    h.world.registerScene("Yard", [&] {
      yard.build();
      bay = yard.bay->addComponent<Bay>();
    });
    h.open("Yard");
    h.frames(2);
    return bay;
  }
  // Moves the truck and lets a few physics steps report.
  void moveTo(float z) {
    yard.truckAt(z);
    h.frames(3);
  }
};

TEST_F(Bays, FinishTagCompletesOnlyOnceBothSensorsAreInside) {
  auto* bay = open<FinishTag>();
  moveTo(-7);  // front sensor at -3.4: inside; back at -10.6: outside
  EXPECT_TRUE(bay->Fronttrigger);
  EXPECT_FALSE(bay->Backtrigger);
  // One sensor inside must not complete the level, although the log shows that the trigger did
  // report an entry.
  EXPECT_EQ(h.scene(), "Yard");
  EXPECT_TRUE(h.log.has("TriggerEnter"));
  moveTo(0);
  EXPECT_EQ(h.scene(), scenes::Finish);
}

TEST_F(Bays, ARearSensorLeavingClearsItsFlagAndTheShipButtonHides) {
  GameObject* button = nullptr;
  h.world.registerScene("Quay", [&] {
    yard.build();
    button = GameObject::create("Shipparkbtn");
    // The button starts hidden, so finding it active later proves that the bay showed it.
    button->setActive(false);
    yard.bay->addComponent<Shipcometag>()->Shipparkbtn = button;
  });
  h.open("Quay");
  h.frames(2);
  auto* bay = yard.bay->getComponent<Shipcometag>();
  // With the truck centred, the sensors stand at -3.6 and 3.6, both inside.
  moveTo(0);
  EXPECT_TRUE(button->activeSelf());
  moveTo(6);  // the back sensor at 2.4 stays, the front at 9.6 is still inside: move further
  moveTo(8);  // front at 11.6 out, back at 4.4 in
  EXPECT_FALSE(bay->Fronttrigger);
  EXPECT_TRUE(bay->Backtrigger);
  EXPECT_FALSE(button->activeSelf()) << "a stay with one sensor hides the button";
  // Coming back restores the front flag and shows the button again, which gives the next move a
  // visible button to leave behind.
  moveTo(0);
  EXPECT_TRUE(button->activeSelf());
  moveTo(40);  // the whole truck leaves at once: both flags clear, the button keeps its state
  EXPECT_FALSE(bay->Fronttrigger);
  EXPECT_FALSE(bay->Backtrigger);
  // Hiding is tied to a stay with one sensor. At 40 the sensors are at 43.6 and 36.4, so neither
  // stays and nothing hides the button.
  EXPECT_TRUE(button->activeSelf());
}

TEST_F(Bays, ADisabledSensorInsideCountsAsLeaving) {
  auto* bay = open<Shipcometag>();
  moveTo(-7);
  EXPECT_TRUE(bay->Fronttrigger);
  // The truck does not move here, so the flag can clear only because the collider was switched off
  // inside the trigger.
  yard.truck->transform().find("Front")->gameObject().getComponent<eng::BoxCollider>()->setEnabled(false);
  h.frames(2);
  EXPECT_FALSE(bay->Fronttrigger);
}

TEST_F(Bays, TheConcreteBayHoldsTheTruckEightSecondsThenHandsOver) {
  GameObject *effect = nullptr, *controls = nullptr, *next = nullptr;
  h.world.registerScene("Pour", [&] {
    yard.build();
    auto* bay = yard.bay->addComponent<concreteParkingtag>();
    // The references are wired inside the builder, so they are in place before the first frame of
    // the scene runs.
    bay->truck = yard.truck;
    bay->particleeffect = effect = GameObject::create("Pouring");
    bay->controls = controls = GameObject::create("Controls");
    bay->parktag = next = GameObject::create("NextBay");
    // The effect and the next bay start off while the controls start on, so each expected change
    // below is a real switch from the starting state.
    effect->setActive(false);
    next->setActive(false);
  });
  h.open("Pour");
  h.frames(2);
  moveTo(0);
  // The drag is checked as a value only: the truck is kinematic and is moved by setting its
  // position, so the later move to 40 works in spite of it.
  EXPECT_EQ(yard.truck->getComponent<eng::Rigidbody>()->drag, 100.0f);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  moveTo(40);  // leaving within the eight seconds does not stop the hand-over
  // The few frames of the two moves plus 7.5 seconds still fall short of eight; the further second
  // below takes the wait past it.
  h.seconds(7.5);
  EXPECT_FALSE(next->activeSelf());
  h.seconds(1);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(yard.truck->getComponent<eng::Rigidbody>()->drag, 0.05f);
  // The bay is looked up by name because its object is expected to be gone, so a stored pointer to
  // it must not be used here.
  EXPECT_EQ(h.find("Bay"), nullptr) << "the bay removes itself";
  EXPECT_EQ(h.scene(), "Pour");
}

// The mixer's last bay: parked in it, the level completes at once; once its pour begins, the
// fresh concrete shows and the level completes 16 s later.
TEST_F(Bays, TheConcreteFinishCompletesOnParkingOrSixteenSecondsIntoItsPour) {
  {
    open<ConcreateFinishPark>();
    moveTo(0);
    EXPECT_EQ(h.scene(), scenes::Finish) << "parked in the last bay";
  }
  test::Harness h2;
  Yard yard2;
  ConcreateFinishPark* bay = nullptr;
  h2.world.registerScene("Pour", [&] {
    yard2.build();
    bay = yard2.bay->addComponent<ConcreateFinishPark>();
    bay->truck = yard2.truck;
    bay->concrete = GameObject::create("FreshConcrete");
    bay->particleeffect = GameObject::create("Pouring");
  });
  h2.open("Pour");
  h2.frames(2);
  EXPECT_FALSE(bay->concrete->activeSelf()) << "no concrete before the pour";
  bay->callMethod("Concreteactive");
  EXPECT_TRUE(bay->concrete->activeSelf());
  h2.seconds(15.9);
  EXPECT_EQ(h2.scene(), "Pour");
  EXPECT_TRUE(bay->concrete->activeSelf());
  EXPECT_GE(h2.runUntilScene(scenes::Finish, 0.2), 0) << "16 s into the pour";
}

TEST_F(Bays, UnderTheCraneTheVehicleIsHeldAndTheLevelEndsFiveSecondsLater) {
  GameObject* crane = nullptr;
  h.world.registerScene("Crane", [&] {
    GameObject::create("GameManager")->addComponent<GameManager>();
    yard.build();
    crane = GameObject::create("Crane");
    // The player starts disabled, so finding it enabled later shows that the bay started the
    // animation.
    crane->addComponent<eng::AnimationPlayer>()->setEnabled(false);
    yard.bay->addComponent<PipesAniamation>()->CranesAnimation = crane;
  });
  h.open("Crane");
  h.frames(2);
  // The yard builds a kinematic truck, which would make the check below pass without the bay doing
  // anything. Gravity goes off too, so the truck keeps its height while it is dynamic.
  yard.truck->getComponent<eng::Rigidbody>()->setKinematic(false);
  yard.truck->getComponent<eng::Rigidbody>()->setUseGravity(false);
  moveTo(0);
  EXPECT_TRUE(yard.truck->getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_TRUE(crane->getComponent<eng::AnimationPlayer>()->enabled());
  // The hold began during the three frames of the move, so 4.8 seconds more ends just before the
  // fifth second; the half second allowed below spans it.
  h.seconds(4.8);
  EXPECT_EQ(h.scene(), "Crane");
  EXPECT_GE(h.runUntilScene(scenes::Finish, 0.5), 0);
}

TEST_F(Bays, TheExcavatorBayHandsTheTruckToTheLoaderOrCompletesWithoutOne) {
  {
    auto* bay = open<parkingtrigger>();
    (void)bay;
    moveTo(0);
    EXPECT_EQ(h.scene(), scenes::Finish) << "no loader in this level";
  }
  // The fixture's harness has already left for the finish scene, so the case with a loader gets a
  // world and a yard of its own.
  test::Harness h2;
  Yard yard2;
  LoadTruck* loader = nullptr;
  h2.world.registerScene("Dig", [&] {
    yard2.build();
    loader = GameObject::create("Excavator")->addComponent<LoadTruck>();
    yard2.bay->addComponent<parkingtrigger>();
  });
  h2.open("Dig");
  h2.frames(2);
  yard2.truckAt(0);
  h2.frames(3);
  // The pending call is enough to show that the bay found the loader and started it, without
  // playing the loading through.
  EXPECT_TRUE(loader->isInvoking("CalltoActivate")) << "the loading has begun";
  EXPECT_EQ(h2.scene(), "Dig");
}

TEST_F(Bays, FinishZonesCompleteAfterTheirDelayOncePlayerEnters) {
  struct Case {
    const char* name;
    float delay;
  };
  // The delay also picks the component: below two seconds the roller zone, otherwise the road
  // works zone. For 1.2 the scene must still be open after 1.0 second more and must have changed
  // within the next half second.
  for (Case c : {Case{"roller", 1.2f}, Case{"road works", 6.2f}}) {
    test::Harness z;
    Yard y;
    z.world.registerScene("Zone", [&] {
      y.build();
      if (c.delay < 2)
        y.bay->addComponent<RoadRollerFinish>();
      else
        y.bay->addComponent<Level5To10finishScript>();
    });
    z.open("Zone");
    z.frames(2);
    y.truckAt(0);
    z.frames(2);
    // The truck had two frames inside, enough to start the delay, and is outside for the whole
    // wait.
    y.truckAt(40);  // leaving does not cancel it
    SCOPED_TRACE(c.name);
    z.seconds(c.delay - 0.2);
    EXPECT_EQ(z.scene(), "Zone");
    EXPECT_GE(z.runUntilScene(scenes::Finish, 0.5), 0);
  }
}

}  // namespace
