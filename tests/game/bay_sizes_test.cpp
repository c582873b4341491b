// Every parking bay of every level leaves its level's vehicle room to park: lengthwise the two
// sensors may stand off the bay's centre by a fair distance either way, and sideways the body
// fits between the painted lines with room to spare; and it opens towards the way the vehicle
// comes. Measured on the built levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/bays.h"
#include "src/level/game_manager.h"
#include "src/level/level_table.h"
#include "src/scenes/prefabs/props.h"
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

// The corners of `r`'s mesh bounds, in `frame`'s local space.
std::vector<eng::Vec3> cornersIn(const eng::MeshRenderer& r, const eng::Transform& frame) {
  eng::Vec3 lo = r.mesh->boundsMin(), hi = r.mesh->boundsMax();
  std::vector<eng::Vec3> out;
  for (int k = 0; k < 8; ++k) {
    eng::Vec3 c{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
    out.push_back(frame.inverseTransformPoint(r.transform().transformPoint(c)));
  }
  return out;
}

// The named standing piece of `bay`, or null.
const GameObject* bayPiece(const GameObject& bay, const char* name) {
  for (int k = 0; k < bay.transform().childCount(); ++k)
    if (bay.transform().child(k)->gameObject().name() == name) return &bay.transform().child(k)->gameObject();
  return nullptr;
}

// The gantry stands over the bay's open end, its arrow on the face towards the way in, and the
// end board across the closed end, its no-way-in disc outside; neither collides, and every part
// of them stands outside the bay's sides or over the level's tallest vehicle, so nothing the
// vehicle drives through meets them.
TEST_P(BaySizes, StandingEndsMarkTheWayInAndStayClear) {
  const int level = GetParam();
  test::Harness h;
  const GameObject* root = openLevelRoot(h, level);
  ASSERT_NE(root, nullptr);
  float tallest = 0;  // of every vehicle of the level, from its lowest point to its highest
  for (const Parker& v : parkers(root)) {
    float lo = 1e9f, hi = -1e9f;
    for (auto* r : v.body->getComponentsInChildren<eng::MeshRenderer>(true))
      for (eng::Vec3 c : cornersIn(*r, root->transform())) lo = std::min(lo, c.y), hi = std::max(hi, c.y);
    tallest = std::max(tallest, hi - lo);
  }
  for (auto* bay : root->getComponentsInChildren<ParkingBay>(true)) {
    SCOPED_TRACE("level " + std::to_string(level) + ", " + bay->gameObject().name());
    const eng::Vec3 box = bay->gameObject().getComponent<eng::BoxCollider>()->size();
    const GameObject* mouth = bayPiece(bay->gameObject(), prefab::kBayMouthName);
    const GameObject* end = bayPiece(bay->gameObject(), prefab::kBayEndName);
    ASSERT_NE(mouth, nullptr);
    ASSERT_NE(end, nullptr);
    const eng::Transform& t = bay->transform();
    auto along = [&](const GameObject* o) { return t.inverseTransformPoint(o->transform().position()).z; };
    EXPECT_NEAR(along(mouth), -box.z / 2, 0.5f) << "the gantry stands at the open end";
    EXPECT_GT(along(end), box.z / 2) << "the end board stands beyond the closed end";
    EXPECT_LT(along(bayPiece(*mouth, "ArrowStem")), along(bayPiece(*mouth, "Board"))) << "the arrow faces the way in";
    EXPECT_GT(along(bayPiece(*end, "NoWayIn")), along(bayPiece(*end, "Board"))) << "the disc faces out";
    for (const GameObject* piece : {mouth, end}) {
      EXPECT_TRUE(piece->getComponentsInChildren<eng::BoxCollider>(true).empty()) << piece->name() << " collides";
      for (auto* r : piece->getComponentsInChildren<eng::MeshRenderer>(true)) {
        // Wholly to one side, wholly beyond the closed end, or over the vehicle's top.
        bool left = true, right = true, beyond = true;
        float bottom = 1e9f;  // over the bay's floor
        for (eng::Vec3 c : cornersIn(*r, t)) {
          left = left && c.x < -box.x / 2;
          right = right && c.x > box.x / 2;
          beyond = beyond && c.z > box.z / 2;
          bottom = std::min(bottom, c.y + box.y / 2);
        }
        bool outside = left || right || beyond;
        EXPECT_TRUE(outside || bottom > tallest)
            << piece->name() << "/" << r->gameObject().name() << " stands in the way, " << bottom << " m up under a "
            << tallest << " m vehicle";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BaySizes, ::testing::ValuesIn(playableLevels()));

}  // namespace
