// The glow over a bay in the play scene with real physics: level 7's mixer is lifted out of the
// driver's hands and set down short of the first pour bay, with one end in, and in it.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/bay_signal.h"
#include "tests/scenario/bay_stand.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;

TEST(BaySignal, GlowsAmberWithOneEndInAndGreenWithBoth) {
  test::Harness h;
  ASSERT_TRUE(h.startLevel(7));
  GameObject* bay = h.find("Bay1");
  ASSERT_NE(bay, nullptr);
  auto* signal = bay->getComponent<BaySignal>();
  ASSERT_NE(signal, nullptr);
  GameObject& glow = signal->glow->gameObject();
  GameObject& mixer = eng::VehicleController::current()->gameObject();
  mixer.getComponent<eng::Rigidbody>()->setKinematic(true);
  const eng::Vec3 centre = bay->transform().position();
  const float height = mixer.transform().position().y;
  auto standAt = [&](float z) {
    mixer.transform().setPosition({centre.x, height, centre.z + z});
    h.frames(3);
  };

  standAt(16);  // clear of the bay, nose north
  EXPECT_EQ(signal->state(), BayState::Empty);
  EXPECT_FALSE(glow.activeSelf());

  standAt(4.5f);  // the rear sensor over the near end line, the front one well past it
  EXPECT_EQ(signal->state(), BayState::OneEnd);
  EXPECT_TRUE(glow.activeSelf());
  EXPECT_EQ(signal->glow->material().color, BaySignal::kOneEnd);

  standAt(1.5f);  // a metre and a half off the centre: both in
  EXPECT_EQ(signal->state(), BayState::Parked);
  EXPECT_EQ(signal->glow->material().color, BaySignal::kParked);

  standAt(16);  // driven off again (the pour's hold does not move a lifted truck)
  EXPECT_EQ(signal->state(), BayState::Empty);
  EXPECT_FALSE(glow.activeSelf());
}

}  // namespace

// Level 1's truck stopped with one end in the bay is told what to fix, and stopped before it or
// beside it with neither end in, how to get in, after a moment's stop; well short of it, rolling,
// or parked with both ends in, it is told nothing.
TEST(BaySignal, AVehicleStoppedAtABayIsToldWhatToFixOrHowToGetIn) {
  struct Case {
    const char* how;
    float along, across, yaw;  // the truck's middle and heading in the bay's frame (its mouth at -z)
    BayState state;
    const char* said;
  };
  const Case cases[] = {
      {"nose in, tail out", -5.5f, 0, 0, BayState::OneEnd, kDriveInText},
      {"tail in, nose out", -5.5f, 0, 180, BayState::OneEnd, kBackInText},
      {"nose in, askew", -4, 0, 30, BayState::OneEnd, kSteerLeftText},
      {"nose in, off to a side", -5.5f, 1.9f, 0, BayState::OneEnd, kSteerLeftText},
      {"before the mouth, lined up", -10, 0, 0, BayState::Empty, kDriveStraightInText},
      {"before the mouth, nose away", -10, 0, 180, BayState::Empty, kEntranceBehindText},
      {"before the mouth, off to the right", -10, 2.4f, 0, BayState::Empty, kSteerLeftText},
      {"well short of the bay", -30, 0, 0, BayState::Empty, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    test::Harness h;
    GameObject* bay = test::standInLevelOnesBay(h, c.along, c.across, c.yaw);
    ASSERT_NE(bay, nullptr);
    h.seconds(0.3);
    ASSERT_EQ(bay->getComponent<BaySignal>()->state(), c.state);
    EXPECT_EQ(test::drivingHint(h), "") << "not while it has only just stopped";
    h.seconds(1);
    EXPECT_EQ(test::drivingHint(h), c.said);
  }
  // Rolling into the bay, half in on the way: nothing said, and it counts.
  test::Harness h;
  ASSERT_TRUE(h.startLevel(1));
  GameObject* bay = h.find("Bay");
  auto* v = eng::VehicleController::current();
  const eng::Transform& b = bay->transform();
  test::standInBay(v, b, -16, 0, 0);
  v->programmaticInput = {.throttle = 0.4f};
  bool halfIn = false;
  ASSERT_TRUE(h.runUntil(
      [&] {
        GameObject* now = h.find("Bay");  // gone once the level is won
        BaySignal* signal = now ? now->getComponent<BaySignal>() : nullptr;
        if (!signal) return true;
        BayState state = signal->state();
        halfIn = halfIn || state == BayState::OneEnd;
        EXPECT_EQ(h.find("DriveHint"), nullptr) << "said while rolling";
        return state == BayState::Parked;
      },
      20));
  EXPECT_TRUE(halfIn);
}

