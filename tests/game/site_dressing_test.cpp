// The dressing round each level's play area: kept off roads, bays, zones and the route, all round
// every site, different from site to site; and the shoes that run round a crawler's tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "src/flow/scene_names.h"
#include "src/level/game_manager.h"
#include "src/level/level_table.h"
#include "src/level/site_map.h"
#include "src/scenes/prefabs/site_dressing.h"
#include "src/scenes/prefabs/track_shoes.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
using prefab::SiteFootprint;

TEST(SiteDressing, ClearOfKeepsOffTurnedRectanglesCirclesAndTheRoute) {
  SiteFootprint site;
  // A road 8 m wide and 40 m long turned to run along x, a tree at (0, 30), a route down x = 50.
  site.rects.push_back({{0, 0}, {4, 20}, 1.5708f});
  site.circles.push_back({{0, 30}, 2});
  site.route = {{50, -20}, {50, 20}};
  struct Case {
    Vec2 at;
    float reach;
    bool clear;
    const char* what;
  } cases[] = {
      {{15, 0}, 1, false, "on the road, which runs along x"},
      {{0, 15}, 1, true, "beside the road, off its side"},
      {{0, 4.8f}, 1, false, "reaching onto the road's edge"},
      {{23, 0}, 2, true, "past the road's end"},
      {{0, 33}, 1.5f, false, "touching the tree"},
      {{0, 36}, 1.5f, true, "clear of the tree"},
      {{45.5f, 0}, 1, false, "inside the route's gap"},
      {{30, 0}, 1, true, "well off the route"},
  };
  for (const Case& c : cases) EXPECT_EQ(prefab::clearOf(site, c.at, c.reach, 5), c.clear) << c.what;
}

TEST(SiteDressing, APlanIsTheSameForASeedAndDiffersBetweenSeeds) {
  SiteFootprint site;
  site.lo = {-20, -30};
  site.hi = {20, 30};
  site.route = {{0, -30}, {0, 30}};
  auto a = prefab::planDressing(site, 7), b = prefab::planDressing(site, 7), c = prefab::planDressing(site, 8);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].at.x == b[i].at.x && a[i].at.y == b[i].at.y);
  bool differs = a.size() != c.size();
  for (size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].at.x != c[i].at.x || a[i].kind != c[i].kind;
  EXPECT_TRUE(differs) << "each level's site is its own";
}

// The play scene with every level built and dressed.
struct DressedLevels : ::testing::Test {
  test::Harness h;
  GameManager* gm = nullptr;
  void SetUp() override {
    h.prefs.setInt(keys::CurrentLevel, 1);
    h.open(scenes::MainLevel);
    gm = GameObject::find("GameManager")->getComponent<GameManager>();
  }
  // The ground a machine uses in level `n`: its own marks (the site's grounds aside) and the
  // shared roads it shows.
  std::vector<prefab::GroundRect> ways(int n) const {
    const LevelRow& row = *levelRow(n);
    std::vector<GameObject*> roots = {gm->Level[size_t(n)]};
    if (row.newRoads != Show::Hidden) roots.push_back(gm->NewRoads);
    if (row.tharRoad == Show::Shown) roots.push_back(gm->TharRoad);
    std::vector<prefab::GroundRect> out;
    for (GameObject* root : roots)
      for (const MapMark* m : root->getComponentsInChildren<MapMark>(true)) {
        if (m->kind == MapKind::Yard) continue;
        Vec3 f = m->transform().forward(), p = m->transform().position();
        out.push_back({{p.x, p.z}, m->size * 0.5f, std::atan2(f.x, f.z)});
      }
    return out;
  }
  static GameObject* dressing(GameObject* level) {
    eng::Transform* t = level->transform().find("Dressing");
    return t ? &t->gameObject() : nullptr;
  }
};

TEST_F(DressedLevels, NothingLowStandsOnARoadABayAZoneOrTheRoute) {
  for (int n = 1; n <= kLevelCount; ++n) {
    GameObject* d = dressing(gm->Level[size_t(n)]);
    ASSERT_NE(d, nullptr) << "level " << n << " is dressed";
    SiteFootprint site;
    site.rects = ways(n);
    for (const RoutePoint& p : levelRow(n)->route) site.route.push_back({p.position.x, p.position.z});
    int checked = 0;
    for (const eng::MeshRenderer* r : d->getComponentsInChildren<eng::MeshRenderer>(true)) {
      // Each mesh's own reach along the ground, from its turned and scaled unit shape.
      const eng::Transform& t = r->transform();
      Vec3 s = t.lossyScale() * 0.5f, q = t.rotation() * Vec3{s.x, 0, 0}, u = t.rotation() * Vec3{0, s.y, 0},
           w = t.rotation() * Vec3{0, 0, s.z};
      float reachX = std::fabs(q.x) + std::fabs(u.x) + std::fabs(w.x),
            reachZ = std::fabs(q.z) + std::fabs(u.z) + std::fabs(w.z);
      float bottom = t.position().y - (std::fabs(q.y) + std::fabs(u.y) + std::fabs(w.y));
      if (bottom > 4) continue;  // a crane's jib high over everything
      Vec3 p = t.position();
      ++checked;
      EXPECT_TRUE(prefab::clearOf(site, {p.x, p.z}, std::max(reachX, reachZ), 4))
          << "level " << n << ": " << r->gameObject().name() << " at " << p.x << ", " << p.z;
    }
    EXPECT_GT(checked, 100) << "level " << n << " has a dressing to check";
  }
}

TEST_F(DressedLevels, EveryLevelHasSomethingInEveryDirection) {
  for (int n = 1; n <= kLevelCount; ++n) {
    const auto& route = levelRow(n)->route;
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const RoutePoint& p : route) {
      lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.z)};
      hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.z)};
    }
    Vec2 centre = (lo + hi) * 0.5f;
    bool seen[8] = {};
    for (const auto& piece : dressing(gm->Level[size_t(n)])->children()) {
      Vec3 p = piece->transform().position();
      float a = std::atan2(p.x - centre.x, p.z - centre.y) + 3.14159265f;
      seen[std::min(7, int(a / (2 * 3.14159265f) * 8))] = true;
    }
    for (int o = 0; o < 8; ++o) EXPECT_TRUE(seen[o]) << "level " << n << " looks out on an empty eighth, number " << o;
  }
}

TEST(TrackShoes, TheLowerRunStaysOnTheGroundAsTheUpperComesForward) {
  test::Harness h;
  GameObject* hull = GameObject::create("Hull");
  prefab::TrackShoes* shoes = prefab::trackShoes(hull, nullptr, 1, 1, 0.9f, 4, 0.8f, 8);
  auto zs = [](const std::vector<GameObject*>& run) {
    std::vector<float> z;
    for (GameObject* s : run) z.push_back(s->transform().localPosition().z);
    return z;
  };
  std::vector<float> upper = zs(shoes->upper), lower = zs(shoes->lower);
  shoes->travel = 0.2f;  // driven 0.2 m forward
  shoes->place();
  std::vector<float> upperAfter = zs(shoes->upper), lowerAfter = zs(shoes->lower);
  for (size_t i = 0; i < upper.size(); ++i) {
    // A shoe passing a run's end comes round onto its other end: every shoe stays on its run.
    for (float z : {upperAfter[i], lowerAfter[i]}) EXPECT_TRUE(z >= -2 && z < 2) << z;
    float up = std::remainder(upperAfter[i] - upper[i], 4.0f), down = std::remainder(lowerAfter[i] - lower[i], 4.0f);
    EXPECT_NEAR(up, 0.2f, 1e-4f) << "the upper run comes forward";
    EXPECT_NEAR(down, -0.2f, 1e-4f) << "the lower run slides back under the body";
    EXPECT_NEAR(shoes->lower[i]->transform().localPosition().y, 0.1f, 1e-5f);
  }
}

}  // namespace
