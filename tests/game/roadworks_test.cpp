// The road-work zones with real triggers and the real clock: what each one switches when the
// player's vehicle drives in, and when; and that nothing else sets them off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "src/level/health.h"
#include "src/machines/activation_triggers.h"
#include "src/machines/texture_scrollers.h"
#include "src/scenes/prefabs/props.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// Notes when the player's vehicle entered the zone it sits on.
class EntryClock : public eng::Behaviour {
 public:
  // Negative means no entry yet; waiting for a value of zero or more is how a test learns that the
  // truck has arrived.
  double enteredAt = -1;
  void OnTriggerEnter(eng::Collider& other) override {
    // Only the player's first entry is noted, so driving out and in again does not shift the
    // moment the checks count from.
    if (other.gameObject().compareTag("Player") && enteredAt < 0) enteredAt = eng::Time::time();
  }
};

// A zone with its marker mesh and an idle animation player on its own object, the objects a
// member may switch (all hidden or idle), and two kinematic boxes to drive in: the player's
// and a traffic car.
struct Site {
  // Plain pointers into the open scene, filled by build(). A member may remove the zone, so once
  // it could be gone look it up by name instead of going through this pointer.
  GameObject *zone = nullptr, *truck = nullptr, *car = nullptr;
  GameObject *piece = nullptr, *other = nullptr;   // hidden work pieces
  GameObject *leaf1 = nullptr, *leaf2 = nullptr;   // gate leaves under a gate frame
  GameObject *body = nullptr, *asphalt = nullptr, *grower = nullptr;

  // An object that starts switched off, so that activeSelf() turning true can only come from the
  // member under test.
  static GameObject* hidden(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::create(name, parent);
    o->setActive(false);
    return o;
  }
  void build() {
    zone = prefab::shape(nullptr, "Zone", eng::Primitive::Plane, {0, 0, 0}, {6, 1, 6}, prefab::paint({}));
    auto* c = zone->addComponent<eng::BoxCollider>();
    c->setSize({1, 3, 1});
    // As a trigger the zone reports overlaps without blocking the boxes placed in it.
    c->setTrigger(true);
    // Starts disabled, so zonePlays() stays false until a member enables the player.
    zone->addComponent<eng::AnimationPlayer>()->setEnabled(false);
    zone->addComponent<EntryClock>();
    piece = hidden("Piece");
    other = hidden("Other");
    GameObject* frame = GameObject::create("GateFrame");
    // The frame is moved and turned a quarter, so the leaves' local z runs along world x. A gate
    // that moved its leaves in world space would miss the local positions checked below.
    frame->transform().setPosition({20, 0, 0});
    frame->transform().setLocalEulerAngles({0, 90, 0});
    leaf1 = GameObject::create("Leaf1", frame);
    leaf1->transform().setLocalPosition({1, 2, -5});
    leaf2 = GameObject::create("Leaf2", frame);
    leaf2->transform().setLocalPosition({-1, 2, 5});
    body = GameObject::create("TruckBody");
    asphalt = GameObject::create("Asphalt1");
    // These two and the grower's player start disabled; PlayerAsphaltActive has to enable them,
    // which its checks look for.
    asphalt->addComponent<SandScaleanim>()->setEnabled(false);
    asphalt->addComponent<offsetrenderAnim>()->setEnabled(false);
    asphalt->addComponent<eng::MeshRenderer>(eng::sharedPrimitive(eng::Primitive::Plane), prefab::paint({}));
    grower = GameObject::create("AsphaltGrowth");
    grower->addComponent<eng::AnimationPlayer>()->setEnabled(false);
    // Both boxes start 30 units from the zone, on opposite sides, so nothing overlaps it when the
    // scene opens.
    truck = test::taggedBox("Truck", "Player", {0, 1, -30});
    car = test::taggedBox("Car", "AIcars", {0, 1, 30});
  }
  bool markerShown() const { return zone->getComponent<eng::MeshRenderer>()->enabled(); }
  bool zonePlays() const { return zone->getComponent<eng::AnimationPlayer>()->enabled(); }
};

// What one member does: its set-up, and what holds at given times after the player drives in.
struct Check {
  // Keep a member's checks in rising order of this time: the clock only runs forward between them.
  double at;  // seconds after the entry
  const char* what;
  std::function<bool(Site&)> holds;
};
// The last check is used a second time, by the test that enters again, so it must describe a state
// that still holds well after its own time.
struct Member {
  const char* name;
  std::function<void(Site&)> attach;
  std::vector<Check> checks;
};

float localZ(GameObject* o) { return o->transform().localPosition().z; }

// Built on the first call and then shared. Each attach function runs after Site::build(), so it
// may use every object of the site.
const std::vector<Member>& members() {
  static const std::vector<Member> table = {
      {"FillConcrete",
       [](Site& s) { s.zone->addComponent<FillConcrete>()->concrete = s.piece; },
       {{0, "marker gone, concrete shown", [](Site& s) { return !s.markerShown() && s.piece->activeSelf(); }}}},
      {"NewBridgeGround",
       [](Site& s) { s.zone->addComponent<NewBridgeGround>()->Ground = s.piece; },
       {{0, "ground shown, marker gone", [](Site& s) { return s.piece->activeSelf() && !s.markerShown(); }}}},
      {"PlayerEnterMeshActivate",
       [](Site& s) { s.zone->addComponent<PlayerEnterMeshActivate>()->roadanim = s.piece; },
       {{0, "road piece shown, marker kept", [](Site& s) { return s.piece->activeSelf() && s.markerShown(); }}}},
      {"RoadActiveAnim",
       [](Site& s) { s.zone->addComponent<RoadActiveAnim>()->roadanim = s.piece; },
       {{0.1, "zone plays, road not yet", [](Site& s) { return s.zonePlays() && !s.piece->activeSelf(); }},
        {0.25, "road shown, zone still there", [](Site& s) { return s.piece->activeSelf() && eng::GameObject::find("Zone"); }},
        {0.6, "zone gone", [](Site&) { return eng::GameObject::find("Zone") == nullptr; }}}},
      {"ConcreteGateOpen",
       [](Site& s) {
         // The leaves travel different distances in the same time: leaf1 goes from -5 to -19.2
         // (14.2 units), leaf2 from 5 to -37.5 (42.5 units).
         auto* g = s.zone->addComponent<ConcreteGateOpen>();
         g->gate1 = s.leaf1;
         g->gate2 = s.leaf2;
       },
       {{0, "not yet moving", [](Site& s) { return localZ(s.leaf1) == -5 && localZ(s.leaf2) == 5; }},
        {0.52, "half way, linear (to two frames)", [](Site& s) {
           // Half way is -12.1 for leaf1 and -16.25 for leaf2. At 60 frames a second two frames of
           // travel are about 0.47 and 1.42 units, which is where the tolerances 0.5 and 1.5 come
           // from.
           return std::abs(localZ(s.leaf1) - (-5 - 14.2f / 2)) < 0.5f && std::abs(localZ(s.leaf2) - (5 - 42.5f / 2)) < 1.5f;
         }},
        {1.1, "open, x and y kept", [](Site& s) {
           // The end of the slide may carry rounding, so z gets a small tolerance; the coordinates
           // the gate must leave alone are compared exactly.
           Vec3 a = s.leaf1->transform().localPosition(), b = s.leaf2->transform().localPosition();
           return std::abs(a.z + 19.2f) < 1e-3f && std::abs(b.z + 37.5f) < 1e-3f && a.x == 1 && a.y == 2 && b.x == -1;
         }}}},
      {"Gateopencollider",
       [](Site& s) {
         // Same leaves, other ends: leaf1 slides up from -5 to 12 and leaf2 down from 5 to -1.5.
         auto* g = s.zone->addComponent<Gateopencollider>();
         g->gate1 = s.leaf1;
         g->gate2 = s.leaf2;
       },
       {{1.1, "open", [](Site& s) { return std::abs(localZ(s.leaf1) - 12) < 1e-3f && std::abs(localZ(s.leaf2) + 1.5f) < 1e-3f; }}}},
      {"PlayerAsphaltActive",
       [](Site& s) {
         auto* a = s.zone->addComponent<PlayerAsphaltActive>();
         a->truckbody = s.body;
         a->Asphalt1 = s.asphalt;
         a->Asphalt2 = s.other;
         a->asphaltscaleanim = s.grower;
       },
       {{0.05, "body tilted back at once", [](Site& s) {
          // Compares the rotations themselves, because an angle of -30 degrees can read back as
          // 330.
          return eng::angleBetween(s.body->transform().localRotation(), eng::Quat::euler(-30, 0, 0)) < 0.01f;
        }},
        {0.05, "marker gone, second piece shown", [](Site& s) { return !s.markerShown() && s.other->activeSelf(); }},
        {0.05, "the strip grows, scrolls and its deadline runs", [](Site& s) {
           // A pending "Calltofalse" shows that the deadline was started; what happens when it
           // runs out is not checked here.
           return s.grower->getComponent<eng::AnimationPlayer>()->enabled() &&
                  s.asphalt->getComponent<offsetrenderAnim>()->enabled() &&
                  s.asphalt->getComponent<SandScaleanim>()->isInvoking("Calltofalse");
         }}}},
  };
  return table;
}

// Runs each test once for every row of members(), with a fresh harness and site each time.
class RoadWorks : public ::testing::TestWithParam<Member> {
 protected:
  test::Harness h;
  Site site;

  void SetUp() override {
    h.world.registerScene("Works", [&] {
      // The objects must exist before attach() links them to the member, and both steps belong in
      // the scene builder so that they end up in the scene being opened.
      site.build();
      GetParam().attach(site);
    });
    h.open("Works");
    h.frames(2);
  }
  // Puts a box into the zone (or back out) and lets one physics step report.
  void enter(GameObject* o) {
    // Sets the box down in the middle of the zone at once, with no drive across its edge.
    o->transform().setPosition({0, 1, 0});
    h.frames(2);
  }
  void leave(GameObject* o) {
    // Either box goes to z -30, whichever side it started from.
    o->transform().setPosition({0, 1, -30});
    h.frames(2);
  }
  // Nothing switched yet.
  void expectUntouched() {
    // The exact comparisons are deliberate: these values were set once in build() and nothing may
    // have moved them since.
    EXPECT_TRUE(site.markerShown());
    EXPECT_FALSE(site.piece->activeSelf());
    EXPECT_FALSE(site.other->activeSelf());
    EXPECT_FALSE(site.zonePlays());
    EXPECT_EQ(localZ(site.leaf1), -5);
    EXPECT_EQ(site.body->transform().localRotation(), eng::Quat::identity());
  }
};

TEST_P(RoadWorks, DoesItsWorkWhenThePlayerDrivesInAndOnlyThen) {
  enter(site.car);
  // Longer than the latest check time, 1.1 s, so a member that wrongly answered to the car would
  // have shown it by now.
  h.seconds(1.2);
  expectUntouched();
  leave(site.car);

  // Not enter(): its two frames would carry the clock past the entry, and the checks at 0 s need
  // the first frame in which it is noted.
  site.truck->transform().setPosition({0, 1, 0});
  auto* clock = site.zone->getComponent<EntryClock>();
  ASSERT_TRUE(h.runUntil([&] { return clock->enteredAt >= 0; }, 1));
  // Copied out because a zone that removes itself takes its EntryClock with it while later checks
  // still need the time.
  double entered = clock->enteredAt;
  for (const Check& c : GetParam().checks) {
    // The small allowance keeps rounding in the summed frame times from costing an extra frame.
    h.runUntil([&] { return eng::Time::time() - entered >= c.at - 1e-6; }, 5);
    EXPECT_TRUE(c.holds(site)) << c.what << " at " << c.at << " s";
  }
}

TEST_P(RoadWorks, EnteringAgainChangesNothingMore) {
  enter(site.truck);
  // Lets the first run finish, so the second entry meets the final state and not a move half done.
  h.seconds(1.2);
  leave(site.truck);
  if (eng::GameObject::find("Zone") == nullptr) return;  // a zone that removes itself
  enter(site.truck);
  h.seconds(1.2);
  // A gate that started over from where it stands would fail here: leaf1 would go on from -19.2 to
  // -33.4.
  const Check& last = GetParam().checks.back();
  EXPECT_TRUE(last.holds(site)) << last.what;
}

// The member's name becomes the end of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Members, RoadWorks, ::testing::ValuesIn(members()),
                         [](const auto& info) { return std::string(info.param.name); });

// The truck enters at 0 s, leaves at 0.1 s and enters again at about 0.2 s, while the zone is
// still there. By 0.8 s the road must be shown and the zone gone, just as after a single entry.
TEST(RoadActiveAnim, TwoEntriesWithinItsLifeEndAsOne) {
  test::Harness h;
  Site site;
  h.world.registerScene("Works", [&] {
    site.build();
    site.zone->addComponent<RoadActiveAnim>()->roadanim = site.piece;
  });
  h.open("Works");
  h.frames(2);
  site.truck->transform().setPosition({0, 1, 0});
  h.seconds(0.1);
  site.truck->transform().setPosition({0, 1, -30});
  h.seconds(0.1);
  site.truck->transform().setPosition({0, 1, 0});
  h.seconds(0.6);
  EXPECT_TRUE(site.piece->activeSelf());
  // Looked up by name, since the stored pointer is of no use once the zone is destroyed.
  EXPECT_EQ(eng::GameObject::find("Zone"), nullptr);
}

TEST(ParticleActive, ShowsTheEffectTwoSecondsAfterTheAcceleratorIsFirstHeld) {
  test::Harness h;
  ParticleActive* p = nullptr;
  eng::Button* gas = nullptr;
  GameObject* effect = nullptr;
  h.world.registerScene("Yard", [&] {
    p = GameObject::create("Exhaust")->addComponent<ParticleActive>();
    p->gasbuttion = gas = GameObject::create("Accelerator")->addComponent<eng::Button>();
    p->particleeffect = effect = GameObject::create("Smoke");
    effect->setActive(false);
  });
  h.open("Yard");
  // Longer than the two-second delay, so a countdown that began with the scene instead of the
  // press would be caught.
  h.seconds(3);
  EXPECT_FALSE(effect->activeSelf()) << "nothing without the accelerator";
  gas->pointerDown({});
  h.seconds(0.5);
  gas->pointerCancel();  // let go before the two seconds are up
  // 0.5 s held and 1.4 s released make 1.9 s since the press, just short of the delay; the next
  // 0.2 s bring it to 2.1 s. Letting go therefore neither stops nor restarts the countdown.
  h.seconds(1.4);
  EXPECT_FALSE(effect->activeSelf());
  h.seconds(0.2);
  EXPECT_TRUE(effect->activeSelf());
  h.seconds(5);
  EXPECT_TRUE(effect->activeSelf()) << "nothing hides it again";
}

}  // namespace
