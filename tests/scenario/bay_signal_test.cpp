// The glow over a bay in the play scene with real physics: level 7's mixer is lifted out of the
// driver's hands and set down short of the first pour bay, with one end in, and in it.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/bay_signal.h"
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
