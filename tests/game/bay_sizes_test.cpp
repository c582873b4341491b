// Every parking bay of every level leaves its level's vehicle room to park: lengthwise the two
// sensors may stand off the bay's centre by a fair distance either way, and sideways the body
// fits between the painted lines with room to spare; and it opens towards the way the vehicle
// comes. Measured on the built levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/bays.h"
#include "src/level/game_manager.h"
#include "src/level/level_table.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;

// Lengthwise: how far either way the vehicle may stand off the bay's centre with both sensors
// still touching the volume. A careful player needs a metre and a half; much more than two and
// a half and parking is no task at all.
constexpr float kLeastPlay = 1.5f, kMostPlay = 2.5f;
// Sideways: how far the body may stand off the centre line and stay between the lines.
constexpr float kLeastSidePlay = 0.75f;

// What the bays ask of one vehicle: the sensors' spacing and size, and the body's width.
struct Parker {
  const GameObject* body;
  float span, sensorHalf, width;
};

// The vehicles of a level that carry both sensors.
std::vector<Parker> parkers(const GameObject* root) {
  std::vector<Parker> out;
  for (auto* car : root->getComponentsInChildren<eng::VehicleController>(true)) {
    const GameObject& body = car->gameObject();
    const GameObject *front = nullptr, *back = nullptr;
    for (auto* c : body.getComponentsInChildren<eng::BoxCollider>(true)) {
      if (c->gameObject().compareTag("Front")) front = &c->gameObject();
      if (c->gameObject().compareTag("Back")) back = &c->gameObject();
    }
    if (!front || !back) continue;
    float span = std::fabs(front->transform().localPosition().z - back->transform().localPosition().z);
    float sensorHalf = front->getComponent<eng::BoxCollider>()->size().z / 2;
    out.push_back({&body, span, sensorHalf, body.getComponent<eng::BoxCollider>()->size().x});
  }
  return out;
}

// The play scene on `level`, unlocked; the root of the level's own build.
const GameObject* openLevelRoot(test::Harness& h, int level) {
  h.prefs.setInt(keys::CurrentLevel, level);
  h.prefs.setInt(keys::TotalLevelsUnlocked, level);
  h.open(scenes::MainLevel);
  return GameManager::Instance.get()->Level[size_t(level)];
}

class BaySizes : public ::testing::TestWithParam<int> {};

TEST_P(BaySizes, LeaveTheVehicleFairPlay) {
  const int level = GetParam();
  test::Harness h;
  const GameObject* root = openLevelRoot(h, level);
  ASSERT_NE(root, nullptr);
  std::vector<Parker> vehicles = parkers(root);
  for (auto* bay : root->getComponentsInChildren<ParkingBay>(true)) {
    ASSERT_FALSE(vehicles.empty()) << "level " << level << " has a bay but no vehicle with both sensors";
    eng::Vec3 volume = bay->gameObject().getComponent<eng::BoxCollider>()->size();
    for (const Parker& v : vehicles) {
      float play = (volume.z - v.span) / 2 + v.sensorHalf;
      float side = (volume.x - v.width) / 2;
      SCOPED_TRACE("level " + std::to_string(level) + ", " + bay->gameObject().name() + ", " + v.body->name());
      EXPECT_GE(play, kLeastPlay) << "bay " << volume.z << " m, sensors " << v.span << " m apart";
      EXPECT_LE(play, kMostPlay) << "bay " << volume.z << " m, sensors " << v.span << " m apart";
      EXPECT_GE(side, kLeastSidePlay) << "bay " << volume.x << " m wide, body " << v.width << " m";
    }
  }
}

// The way the level's route comes into each bay on it runs along the bay's way in, so the mouth
// left open (and the arrow in on the map) faces the road the player arrives by, and the closed
// end with its striped kerb lies beyond. A bay the route does not reach is not judged.
TEST_P(BaySizes, OpenTowardsTheWayTheRouteComesIn) {
  const int level = GetParam();
  test::Harness h;
  const GameObject* root = openLevelRoot(h, level);
  ASSERT_NE(root, nullptr);
  const std::vector<eng::Vec3> route = [&] {
    std::vector<eng::Vec3> out;
    for (const auto& w : levelRow(level)->route) out.push_back(w.position);
    return out;
  }();
  auto flat = [](eng::Vec3 v) { return eng::Vec3{v.x, 0, v.z}; };
  for (auto* bay : root->getComponentsInChildren<ParkingBay>(true)) {
    const eng::Transform& t = bay->transform();
    eng::Vec3 at = flat(t.position());
    auto nearest = std::min_element(route.begin(), route.end(), [&](eng::Vec3 a, eng::Vec3 b) {
      return (flat(a) - at).length() < (flat(b) - at).length();
    });
    if (nearest == route.end() || (flat(*nearest) - at).length() > 6) continue;
    // The last point of the way before it that lies clear of the bay.
    auto before = std::find_if(std::make_reverse_iterator(nearest), route.rend(),
                               [&](eng::Vec3 p) { return (flat(p) - at).length() > 3; });
    if (before == route.rend()) continue;
    eng::Vec3 in = (at - flat(*before)).normalized(), way = flat(t.forward()).normalized();
    SCOPED_TRACE("level " + std::to_string(level) + ", " + bay->gameObject().name());
    EXPECT_GT(eng::dot(in, way), std::cos(50 * eng::kDeg2Rad))
        << "the route comes in along (" << in.x << ", " << in.z << "), the bay opens for (" << way.x << ", "
        << way.z << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BaySizes, ::testing::ValuesIn(playableLevels()));

}  // namespace
