// The machines' scripted sequences in their own levels, with real physics: the excavator's chain
// step by step, the two loading trucks, pausing, the dozer's pick-up, the ship's approach and
// the crane's lift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/health.h"
#include "src/level/level_table.h"
#include "src/machines/dozer_pickup.h"
#include "src/machines/excavator.h"
#include "src/machines/load_truck.h"
#include "src/machines/ship_sequence.h"
#include "src/scenes/hud/hit_feedback.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/dozer.h"
#include "src/scenes/prefabs/machine_controls.h"
#include "src/scenes/prefabs/props.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using test::Harness;

// Level `n`'s course on its own: ground, the shared site roads and the level root, no HUD.
void openCourse(Harness& h, int n) {
  // Scene builders run when the scene is opened, so the row is looked up once here and the builder
  // uses that same row.
  const LevelRow& row = *levelRow(n);
  h.world.registerScene("Course", [&row] {
    prefab::ground(nullptr, "Ground", {0, 0, 0}, {900, 900}, eng::TextureKind::Grass);
    buildSiteRoads(GameObject::create("NewRoads"));
    row.build(GameObject::create("Level"));
  });
  h.open("Course");
  h.frames(2);
}

// The play scene on level `n`, its help panel dismissed.
void openLevel(Harness& h, int n) {
  // The play scene takes its level from the stored preference, so this has to be set before the
  // scene opens.
  h.prefs.setInt(keys::CurrentLevel, n);
  h.open(scenes::MainLevel);
  h.frames(1);
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(h.press("HelpOK"));
  h.frames(2);
}

// Puts the vehicle `name` at rest at `at` facing `yaw`, and lets physics report.
GameObject* place(Harness& h, const std::string& name, Vec3 at, float yaw) {
  // ASSERT cannot be used in a function that returns a value, so a missing vehicle is recorded
  // with EXPECT and handed back as null for the caller to check.
  GameObject* v = h.find(name);
  EXPECT_NE(v, nullptr) << name;
  if (!v) return nullptr;
  // Set down 0.8 m above the given point, so that it drops onto its wheels instead of starting
  // inside the ground. Both velocities are cleared, or motion from an earlier drive would carry it
  // off the spot.
  v->transform().setPositionAndRotation(at + Vec3{0, 0.8f, 0}, eng::Quat::euler(0, yaw, 0));
  if (auto* b = v->getComponent<eng::Rigidbody>()) b->setVelocity({}), b->setAngularVelocity({});
  h.frames(3);
  return v;
}

// Where an object stands, on the ground.
Vec3 ground(GameObject* o) {
  // Height is dropped because place() adds its own 0.8 m; a bay's or crate's own height would
  // otherwise be added on top.
  Vec3 p = o->transform().position();
  return {p.x, 0, p.z};
}

// An angle of a joint in (-180, 180].
float angle(GameObject* o, int axis) { return eng::wrapAngle180(o->transform().localEulerAngles()[axis]); }

// Hidden and destroyed objects both count as not shown. An object marked for destruction may still
// be found for a while, which is why tests step a frame or check destroyPending() first.
bool shown(Harness& h, const std::string& name) { return h.find(name) != nullptr; }

// ---- the excavator ----

// Level 11: stop the truck in the bay beside the excavator and press Park; returns the truck.
GameObject* parkForLoading(Harness& h) {
  // The bay only offers its button once physics has reported the truck inside it, so the press
  // waits up to a second for the button to appear.
  GameObject* bay = h.find("Parkingtrigger");
  EXPECT_NE(bay, nullptr);
  if (!bay) return nullptr;
  GameObject* truck = place(h, "DumpTruck", ground(bay), 180);
  EXPECT_TRUE(h.runUntil([&] { return shown(h, "ParkButton"); }, 1)) << "the bay shows the park button";
  EXPECT_TRUE(h.press("ParkButton"));
  return truck;
}

// Runs the chain once, frame by frame, and checks each table row on the first frame at or after
// its time. In between it records how far the bucket tips during each of the three dumps, which
// the settled angles in the table do not show.
TEST(ExcavatorChain, EachTimedStepTurnsItsJointAndSwitchesTheLoadsOnTime) {
  Harness h;
  openCourse(h, 11);
  GameObject* crane = h.find("Crane");
  ASSERT_NE(crane, nullptr);
  auto* chain = crane->getComponent<Maintruckanim>();
  // The chain sits disabled in the level until the truck is parked.
  ASSERT_FALSE(chain->enabled());
  ASSERT_NE(parkForLoading(h), nullptr);
  // Every time in the table and in the dump list counts from here.
  double start = eng::Time::time();

  // These values index both joints[] and axis[] below, so the three must keep the same order.
  enum J { Boom, Stick, Bucket, Body };
  struct Check {
    double at;                                // seconds after Park
    std::vector<std::pair<J, float>> angles;  // settled joints
    std::vector<std::string> on, off;         // objects shown and not (hidden or gone)
  };
  // Rows must stay in rising order of time, since a single index walks through them. A time is
  // chosen where the listed joints stand still: the body, for example, is checked at 30 degrees at
  // 8.3 s and back at 0 at 11 s.
  const std::vector<Check> table = {
      {0.5, {}, {"ground_pile 1", "ground_pile 2", "ground_pile 3"}, {"BucketLoad1", "DumpDust", "Inground1"}},
      {2.5, {{Boom, -17}}, {"BucketLoad1"}, {"ground_pile 1"}},
      {3.5, {{Boom, -17}, {Stick, -70}}, {"DumpDust"}, {}},
      {4.35, {}, {"BucketLoad1", "Inground1"}, {}},  // both loads show for 0.2 s
      {4.7, {}, {"Inground1"}, {"BucketLoad1", "DumpDust"}},
      {6.6, {{Boom, -11}, {Stick, -20.1f}, {Bucket, 0}}, {}, {}},
      {8.3, {{Body, 30}}, {"BucketLoad2"}, {"ground_pile 2"}},
      {11.0, {{Body, 0}, {Boom, -17}, {Stick, -70.1f}}, {"DumpDust"}, {}},
      {12.0, {}, {"Inground2"}, {"BucketLoad2"}},
      {12.4, {}, {}, {"DumpDust"}},
      {14.25, {{Body, -30}, {Boom, 15}}, {}, {}},
      {16.6, {{Body, 0}, {Boom, -11}, {Stick, -70.1f}}, {"DumpDust", "BucketLoad3"}, {"ground_pile 3"}},
      {17.7, {}, {"Inground3"}, {"BucketLoad3", "DumpDust"}},
      {18.5, {{Boom, 0}, {Stick, -30.1f}, {Bucket, 0}, {Body, 0}}, {"Inground1", "Inground2", "Inground3"}, {}},
  };
  GameObject* joints[] = {chain->lever1, chain->truckanim, chain->ladleanim, chain->bodyrotate};
  // The arm's joints pitch about x (0); the body slews about y (1).
  const int axis[] = {0, 0, 0, 1};
  // The lowest the bucket tips in each dump: the full -50 only in the first, whose return waits
  // a second; in the other two the return replaces the tip half-way.
  float lowest[3] = {0, 0, 0};
  // Start of each dump in seconds after Park. Each is watched for 1.5 s, so the second window runs
  // from 10.75 to 12.25 s.
  const double dumps[3] = {3, 10.75, 16};
  size_t next = 0;
  while (next < table.size()) {
    h.frames(1);
    double t = eng::Time::time() - start;
    // Done before the early continue below, so that each frame counts and not just those on which
    // a row falls due.
    for (int d = 0; d < 3; ++d)
      if (t > dumps[d] && t < dumps[d] + 1.5) lowest[d] = std::min(lowest[d], angle(chain->ladleanim, 0));
    if (t < table[next].at) continue;
    // At most one row is taken per frame, so two rows must lie at least a frame apart to be
    // checked on time.
    const Check& c = table[next++];
    SCOPED_TRACE(testing::Message() << "at " << c.at << " s");
    for (auto [j, want] : c.angles) EXPECT_NEAR(angle(joints[j], axis[j]), want, 0.02f) << "joint " << j;
    for (const std::string& n : c.on) EXPECT_TRUE(shown(h, n)) << n;
    for (const std::string& n : c.off) EXPECT_FALSE(shown(h, n)) << n;
  }
  // The first dump must reach the full tip of -50, while the later two must turn back somewhere
  // between -20 and -30.
  EXPECT_NEAR(lowest[0], -50, 0.5f);
  for (int d = 1; d < 3; ++d) {
    EXPECT_GT(lowest[d], -30) << "dump " << d + 1;
    EXPECT_LT(lowest[d], -20) << "dump " << d + 1;
  }
}

TEST(TruckInelements, HoldsTheTruckWhileLoadingThenGivesTheControlsBack) {
  Harness h;
  openLevel(h, 11);
  GameObject* finish = h.find("FinishTrigger");
  EXPECT_EQ(finish, nullptr) << "hidden until the truck is loaded";
  GameObject* truck = parkForLoading(h);
  ASSERT_NE(truck, nullptr);
  auto* body = truck->getComponent<eng::Rigidbody>();
  h.frames(1);
  EXPECT_EQ(body->drag, TruckLoading::kHeldDrag);
  EXPECT_FALSE(shown(h, "mobilecontrols"));
  EXPECT_FALSE(shown(h, "Parkingtrigger")) << "the bay cannot fire again";
  EXPECT_TRUE(shown(h, "Main Camera")) << "the view stays with the truck";
  h.seconds(1);
  EXPECT_FALSE(shown(h, "ParkButton")) << "parked once, the button goes";
  h.seconds(16.8);
  EXPECT_FALSE(shown(h, "LoadedPanel"));
  h.seconds(0.3);
  ASSERT_TRUE(shown(h, "LoadedPanel"));
  EXPECT_EQ(h.scene(), scenes::MainLevel);
  EXPECT_FALSE(shown(h, "mobilecontrols")) << "not before the player closes the panel";
  ASSERT_TRUE(h.press("HelpOK"));
  h.frames(1);
  EXPECT_FALSE(shown(h, "LoadedPanel"));
  EXPECT_TRUE(shown(h, "mobilecontrols"));
  EXPECT_TRUE(shown(h, "FinishTrigger"));
  EXPECT_FALSE(shown(h, "ParkButton")) << "nothing left to park at";
  EXPECT_EQ(body->drag, TruckLoading::kFreeDrag);
  // The truck drives again.
  Vec3 before = truck->transform().position();
  truck->getComponent<eng::VehicleController>()->programmaticInput = {.throttle = 0.7f};
  h.seconds(3);
  EXPECT_GT((truck->transform().position() - before).length(), 3.0f);
}

// In this level driving into the bay is enough: place() steps three frames, and the contact in
// them parks the truck without a button.
TEST(LoadTruck, WatchesFromTheFixedCameraAndCompletesEighteenSecondsAfterParking) {
  Harness h;
  openLevel(h, 4);
  GameObject* bay = h.find("Parkingtrigger");
  ASSERT_NE(bay, nullptr);
  auto* chain = h.find("Crane")->getComponent<Maintruckanim>();
  place(h, "DumpTruck", ground(bay), 0);
  // Read after place() has stepped its frames, so the contact may lie a few frames earlier; the
  // 0.1 s tolerance at the end leaves room for that.
  double parked = eng::Time::time();
  // A second Park before the bay is gone (two contacts in one frame) does not restart the chain
  // but schedules a second completion; the first one ends the level.
  LoadTruck::instance.get()->Park();
  EXPECT_TRUE(chain->enabled());
  EXPECT_FALSE(shown(h, "Main Camera"));
  EXPECT_TRUE(shown(h, "LoadingCamera"));
  EXPECT_FALSE(shown(h, "mobilecontrols"));
  h.frames(2);
  EXPECT_FALSE(shown(h, "Parkingtrigger"));
  h.seconds(2.2);
  EXPECT_NEAR(angle(chain->lever1, 0), -17, 0.3f) << "the chain runs on from its first start";
  // The first completion has to be the one that counts, so the scene changes 18 s after parking
  // despite the second one scheduled above.
  double finished = h.runUntilScene(scenes::Finish, 20);
  ASSERT_GE(finished, 0);
  EXPECT_NEAR(finished - parked, 18, 0.1);
}

TEST(LoadTruck, PausingStopsTheLoadingWhereItStands) {
  Harness h;
  // Level 4 is the newest unlocked level here, so winning it must raise the stored count to 5.
  h.prefs.setInt(keys::TotalLevelsUnlocked, 4);
  openLevel(h, 4);
  auto* chain = h.find("Crane")->getComponent<Maintruckanim>();
  place(h, "DumpTruck", ground(h.find("Parkingtrigger")), 0);
  double parked = eng::Time::time();
  h.seconds(3.4);  // the stick swinging out, the dust about to rise
  ASSERT_TRUE(h.press("Pause"));
  // Copies of the rotations at the moment of the pause. They are compared exactly afterwards, as
  // even one more frame of animation would change a moving joint.
  eng::Quat pose[] = {chain->lever1->transform().localRotation(), chain->truckanim->transform().localRotation(),
                      chain->ladleanim->transform().localRotation()};
  // Recorded instead of assumed, because the pause falls close to the moment the dust appears.
  bool dust = shown(h, "DumpDust");
  // The harness goes on stepping frames while game time stands still, so a timer running on
  // anything but game time would finish the level here.
  h.seconds(30);  // far past the 18 s
  EXPECT_EQ(h.scene(), scenes::MainLevel);
  EXPECT_EQ(chain->lever1->transform().localRotation(), pose[0]);
  EXPECT_EQ(chain->truckanim->transform().localRotation(), pose[1]);
  EXPECT_EQ(chain->ladleanim->transform().localRotation(), pose[2]);
  EXPECT_EQ(shown(h, "DumpDust"), dust);
  ASSERT_TRUE(h.press("Resume"));
  double finished = h.runUntilScene(scenes::Finish, 20);
  ASSERT_GE(finished, 0);
  EXPECT_NEAR(finished - parked, 18, 0.1) << "eighteen seconds of game time, the pause not counted";
  EXPECT_EQ(h.prefs.getInt(keys::TotalLevelsUnlocked), 5);
}

// While a sequence has the driving controls away, a line in their place says to wait, whatever
// the level: the excavator's loading says it loads. Paused, and once the loaded truck's panel
// asks for a tap, the line goes; with the controls back, it is gone.
TEST(WaitLine, StandsInForTheControlsWhileASequenceHasThem) {
  struct Case {
    int level;
    const char* machine;
    const char* bay;
    float yaw;
    const char* press;  // the park button, where the sequence waits for one
    const char* says;
  };
  const Case cases[] = {
      {4, "DumpTruck", "Parkingtrigger", 0, nullptr, hud::kLoadingWaitText},
      {11, "DumpTruck", "Parkingtrigger", 180, "ParkButton", hud::kLoadingWaitText},
      {14, "ContainerTruck", "QuayBay", 90, "ShipParkButton", hud::kMachinesWaitText},
      {7, "ConcreteTruck", "Bay1", 0, nullptr, hud::kMachinesWaitText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Harness h;
    h.prefs.setInt(keys::TotalLevelsUnlocked, c.level);
    openLevel(h, c.level);
    h.frames(5);
    EXPECT_FALSE(shown(h, "WaitLine")) << "the controls are up";
    GameObject* bay = h.find(c.bay);
    ASSERT_NE(bay, nullptr);
    place(h, c.machine, ground(bay), c.yaw);
    if (c.press) {
      ASSERT_TRUE(h.runUntil([&] { return shown(h, c.press); }, 1));
      ASSERT_TRUE(h.press(c.press));
    }
    h.frames(2);
    ASSERT_FALSE(shown(h, "mobilecontrols"));
    ASSERT_TRUE(shown(h, "WaitLine"));
    EXPECT_EQ(h.find("WaitLineText")->getComponent<eng::Text>()->text, c.says);
    ASSERT_TRUE(h.press("Pause"));
    h.frames(2);
    EXPECT_FALSE(shown(h, "WaitLine")) << "paused";
    ASSERT_TRUE(h.press("Resume"));
    h.frames(2);
    if (c.level == 11) {  // the loaded truck's panel: the player is to tap, not to wait
      ASSERT_TRUE(h.runUntil([&] { return shown(h, "LoadedPanel"); }, 20));
      h.frames(2);
      EXPECT_FALSE(shown(h, "WaitLine"));
      ASSERT_TRUE(h.press("HelpOK"));
    }
    // Where the controls come back (the pour ends, the panel is closed), the line is gone.
    h.runUntil([&] { return shown(h, "mobilecontrols") || h.scene() != scenes::MainLevel; }, 20);
    h.frames(2);
    if (h.scene() == scenes::MainLevel) {
      EXPECT_TRUE(shown(h, "mobilecontrols"));
      EXPECT_FALSE(shown(h, "WaitLine"));
    }
  }
}

// ---- the dozer ----

TEST(DozerPickup, LiftsWhatIsTaggedObstacleAndCompletesThreeAndAHalfSecondsAfterTheFirstTouch) {
  Harness h;
  openCourse(h, 6);
  GameObject* dozer = h.find("Dozer");
  auto* pickup = dozer->getComponent<dozarPickupobjects>();
  GameObject* stone = h.find("Boulder");
  ASSERT_NE(stone, nullptr);
  Vec3 at = stone->transform().position();
  // A second loose stone beside the first, for the second touch.
  GameObject* second = prefab::boulder(nullptr, "SecondBoulder", at + Vec3{8, 0, 0}, 1.5f, true);
  // The dozer faces +z at yaw 0, so each start lies at a smaller z than its stone. place() stops
  // it first, and the full throttle then stays on until the next drive.
  auto drive = [&](Vec3 from) {
    place(h, "Dozer", from, 0);
    dozer->getComponent<eng::VehicleController>()->programmaticInput = {.throttle = 1};
  };

  // A rock that is not tagged "Obstacle" stops the dozer and changes nothing.
  GameObject* rock = h.find("Rock");
  drive(rock->transform().position() + Vec3{0, 0, -4.5f});
  h.seconds(3);
  EXPECT_FALSE(pickup->isInvoking());
  EXPECT_TRUE(shown(h, "Rock"));
  EXPECT_FALSE(pickup->inobject->activeSelf());

  drive(at + Vec3{0, 0, -3.5f});
  ASSERT_TRUE(h.runUntil([&] { return !shown(h, "Boulder"); }, 5)) << "the dozer takes the boulder";
  // The first frame on which the boulder is gone stands for the touch; the later times are
  // measured from it.
  double touched = eng::Time::time();
  EXPECT_TRUE(pickup->inobject->activeSelf());
  h.seconds(1);
  EXPECT_NEAR(angle(pickup->lever, 0), -50, 0.5f) << "the arm is up";
  // A second touch within the 2.5 s takes that stone too and schedules a second drop.
  drive(second->transform().position() + Vec3{0, 0, -3.5f});
  // One second has gone by already, so the limit of 1.2 s keeps this touch at about 2.2 s, before
  // the first drop is due at 2.5 s.
  ASSERT_TRUE(h.runUntil([&] { return !shown(h, "SecondBoulder"); }, 1.2));
  EXPECT_TRUE(pickup->isInvoking("CalltoCam"));
  // The second touch came more than 1 s after the first, so its own drop is due after 3.5 s. An
  // arm already empty at 2.6 s can therefore only be the first drop's doing.
  h.runUntil([&] { return eng::Time::time() - touched >= 2.6; }, 2);
  EXPECT_FALSE(pickup->inobject->activeSelf()) << "the first drop came on time";
  EXPECT_TRUE(shown(h, "DroppedBoulder"));
  double finished = h.runUntilScene(scenes::Finish, 3);
  ASSERT_GE(finished, 0);
  // The finish too follows the first touch: a timer restarted by the second stone would end the
  // level more than a second later.
  EXPECT_NEAR(finished - touched, 3.5, 0.05);
}

// ---- the crates ----

// A truck standing beside a crate takes it while its body reaches into the crate beacon's
// glowing ring (7 m across), and not once it stands clear of the ring.
TEST(MaterialCrate, ATruckInTheBeaconsRingTakesTheCrate) {
  struct Case {
    float sideways;  // from the crate's centre to the truck's, metres
    bool taken;
  };
  // The ring's radius is 3.5 m. At 2.9 m the truck's centre is still inside it; at 5 m the centre
  // is 1.5 m outside and the body is clear as well.
  for (Case c : {Case{0, true}, Case{2.9f, true}, Case{5, false}}) {
    // A fresh level for each case, since a crate taken in one would be missing in the next.
    Harness h;
    openCourse(h, 8);
    GameObject* crate = h.find("Crate");
    ASSERT_NE(crate, nullptr);
    // Taking the crate shows as a rise in this value, so it is compared with the reading before
    // the truck arrives.
    float before = playerHealthbarNew::Health.get();
    place(h, "DumpTruck", ground(crate) + Vec3{-c.sideways, 0, 0}, 0);
    h.seconds(0.5);
    EXPECT_EQ(playerHealthbarNew::Health.get() > before, c.taken) << c.sideways << " m to the side";
  }
}

// ---- the ship ----

TEST(Shipmovement, StopsExactlyOnItsTargetAndNeverPastIt) {
  struct Case {
    float speed;
    Vec3 start;  // the target is at the origin
  };
  // In turn: an ordinary approach of 40 m at 8 m/s, about 5 s; a speed of 300 that covers the 5 m
  // from (3, 0, -4) in a sixtieth of a second; no speed at all; and a start already on the target.
  const Case cases[] = {{8, {0, 0, -40}}, {300, {3, 0, -4}}, {0, {0, 0, -10}}, {5, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " from z " << c.start.z);
    Harness h;
    Shipmovement* mover = nullptr;
    h.world.registerScene("Sea", [&] {
      GameObject::create("Target");
      GameObject* ship = GameObject::create("Ship");
      ship->transform().setPosition(c.start);
      mover = ship->addComponent<Shipmovement>();
      mover->speed = c.speed;
    });
    h.open("Sea");
    float last = c.start.length();
    for (int i = 0; i < 400; ++i) {
      h.frames(1);
      Vec3 p = mover->transform().position();
      float d = p.length();
      // The distance may not grow between frames; the small margin is for rounding.
      ASSERT_LE(d, last + 1e-4f) << "frame " << i;
      // With the target at the origin, a ship beyond it lies on the opposite side from its start
      // and the dot product turns negative: from z -40, overshooting to z 1 gives -40.
      ASSERT_GE(eng::dot(p, c.start), -1e-4f) << "past the target at frame " << i;
      last = d;
    }
    Vec3 end = mover->transform().position();
    if (c.speed > 0)
      EXPECT_EQ(end, Vec3{}) << "exactly on the target";
    else
      EXPECT_EQ(end, c.start);
  }
}

// The port's stacked containers are drawn in three parts each (box, ribs and doors, locks) yet
// show all the truck's container shows: the same triangles over the same extent.
TEST(ShipSequence, StackedContainersDrawInThreePartsWhatTheTrucksContainerDrawsInMany) {
  Harness h;
  openLevel(h, 14);
  struct Drawn {
    int parts = 0, triangles = 0;
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  };
  // What a container's active parts draw, in its own frame.
  auto drawn = [](const GameObject& c) {
    Drawn d;
    for (int k = 0; k < c.transform().childCount(); ++k) {
      const GameObject& part = c.transform().child(k)->gameObject();
      auto* r = part.getComponent<eng::MeshRenderer>();
      if (!part.activeSelf() || !r) continue;
      ++d.parts;
      d.triangles += int(r->mesh->indices.size() / 3);
      Vec3 p = part.transform().localPosition(), s = part.transform().localScale();
      for (Vec3 b : {r->mesh->boundsMin(), r->mesh->boundsMax()}) {
        Vec3 at = p + Vec3{b.x * s.x, b.y * s.y, b.z * s.z};
        d.lo = {std::min(d.lo.x, at.x), std::min(d.lo.y, at.y), std::min(d.lo.z, at.z)};
        d.hi = {std::max(d.hi.x, at.x), std::max(d.hi.y, at.y), std::max(d.hi.z, at.z)};
      }
    }
    return d;
  };
  GameObject* truckContainer = h.find("TruckContainer");
  ASSERT_NE(truckContainer, nullptr);
  Drawn want = drawn(*truckContainer);
  ASSERT_GT(want.parts, 3);
  int stacked = 0;
  h.world.forEachActiveObject([&](GameObject& o) {
    if (o.name() != "Stack" || !o.transform().find("Box")) return true;  // a stacked container
    ++stacked;
    Drawn got = drawn(o);
    EXPECT_LE(got.parts, 3);
    EXPECT_EQ(got.triangles, want.triangles);
    EXPECT_LT((got.lo - want.lo).length() + (got.hi - want.hi).length(), 1e-3f);
    return true;
  });
  EXPECT_GT(stacked, 20);
}

TEST(ShipSequence, FromTheParkButtonToTheContainerAboard) {
  Harness h;
  h.prefs.setInt(keys::TotalLevelsUnlocked, 14);
  openLevel(h, 14);
  GameObject* bay = h.find("QuayBay");
  ASSERT_NE(bay, nullptr);
  GameObject* truck = place(h, "ContainerTruck", ground(bay), 90);
  ASSERT_TRUE(h.runUntil([&] { return shown(h, "ShipParkButton"); }, 1));
  GameObject* ship = h.find("Ship");
  Vec3 target = h.find("Target")->transform().position();
  ASSERT_TRUE(h.press("ShipParkButton"));
  double pressed = eng::Time::time();
  EXPECT_EQ(truck->getComponent<eng::Rigidbody>()->drag, 50.0f);
  EXPECT_FALSE(shown(h, "QuayBay") && !h.find("QuayBay")->destroyPending());
  EXPECT_FALSE(shown(h, "ShipParkButton"));
  EXPECT_FALSE(shown(h, "mobilecontrols"));
  EXPECT_TRUE(shown(h, "QuayCamera"));
  EXPECT_FALSE(shown(h, "Main Camera"));
  h.frames(2);
  EXPECT_FALSE(shown(h, "ShipParkButton")) << "the truck still stands in the bay, but it is parked";

  Vec3 parkedAt = truck->transform().position();
  float gap = (target - ship->transform().position()).length();
  auto since = [&] { return eng::Time::time() - pressed; };
  while (since() < 10.9) {
    h.frames(1);
    float now = (target - ship->transform().position()).length();
    ASSERT_LE(now, gap + 1e-4f);
    gap = now;
  }
  EXPECT_EQ(ship->transform().position(), target) << "alongside before the truck rolls";
  EXPECT_LT((truck->transform().position() - parkedAt).length(), 0.3f) << "held by its brakes";
  h.runUntil([&] { return since() >= 11.3; }, 1);
  EXPECT_TRUE(shown(h, "Main Camera"));
  EXPECT_TRUE(shown(h, "QuayCamera")) << "the quay camera stays on, under the follow camera";
  EXPECT_FALSE(truck->getComponent<eng::AnimationPlayer>()->enabled());
  h.runUntil([&] { return since() >= 12.4; }, 2);
  EXPECT_NEAR(truck->transform().localPosition().x, 27, 0.3f);
  EXPECT_NEAR(truck->transform().localPosition().z, 90, 0.3f);
  EXPECT_TRUE(shown(h, "TruckContainer"));
  EXPECT_FALSE(shown(h, "ShipContainer"));
  h.runUntil([&] { return since() >= 12.6; }, 1);
  EXPECT_FALSE(shown(h, "TruckContainer"));
  EXPECT_TRUE(shown(h, "ShipContainer"));
  EXPECT_TRUE(ship->getComponent<eng::AnimationPlayer>()->enabled());
  double finished = h.runUntilScene(scenes::Finish, 3);
  ASSERT_GE(finished, 0);
  EXPECT_NEAR(finished - pressed, 14.5, 0.05);
  EXPECT_EQ(h.prefs.getInt(keys::TotalLevelsUnlocked), 15);
}

// ---- the crane ----

TEST(CraneLift, TheJibTurnsAsTheLevelStartsAndTheLiftTakesThePipesOff) {
  Harness h;
  openLevel(h, 12);
  GameObject* jib = h.find("Slewing");
  ASSERT_NE(jib, nullptr);
  // The jib turns from the start of the level without waiting for the truck, so it is checked
  // before the truck is placed.
  h.seconds(1.1);
  EXPECT_NEAR(eng::wrapAngle180(jib->transform().eulerAngles().y), 30, 0.3f) << "world heading 30";
  GameObject* bay = h.find("CraneBay");
  // As with the loading bay in level 4, arriving is enough and no button is pressed.
  GameObject* truck = place(h, "PipeTruck", ground(bay), 180);
  double parked = eng::Time::time();
  // A kinematic body is not moved by forces, so the truck stays put under the hook.
  EXPECT_TRUE(truck->getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_TRUE(shown(h, "PipeLoad"));
  // The load is swapped for the pipes on the hook by 1.7 s, while the truck stays parked.
  h.runUntil([&] { return eng::Time::time() - parked >= 1.7; }, 2);
  EXPECT_FALSE(shown(h, "PipeLoad")) << "on the hook now";
  EXPECT_TRUE(shown(h, "HookPipes"));
  EXPECT_TRUE(shown(h, "Banksman"));
  double finished = h.runUntilScene(scenes::Finish, 4);
  ASSERT_GE(finished, 0);
  EXPECT_NEAR(finished - parked, 5, 0.1);
}

}  // namespace

namespace {

// Level 6's bucket arm slider says on its panel that the dozer loads without it, inside the
// panel and clear of the steering under it.
TEST(ArmSliderPanel, SaysWhatItIsForClearOfTheSteering) {
  test::Harness h;
  ASSERT_TRUE(h.startLevel(6));
  eng::GameObject* hint = h.find("ArmHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->getComponent<eng::Text>()->text, prefab::kArmHintText);
  auto rect = [](const eng::GameObject* o) { return o->getComponent<eng::UIRect>()->canvasRect(); };
  eng::Rect line = rect(hint), panel = rect(&h.find("ArmControl")->transform().find("Back")->gameObject());
  EXPECT_GE(line.y, panel.y);
  EXPECT_LE(line.y + line.height, panel.y + panel.height);
  for (const char* control : {"Left", "Right"}) {
    eng::GameObject* c = h.find(control);
    ASSERT_NE(c, nullptr) << control;
    eng::Rect r = rect(c);
    EXPECT_LE(r.y + r.height, panel.y) << "the panel stands above " << control;
  }
}

}  // namespace
