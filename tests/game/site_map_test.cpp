// The site map: the level's roads and bays fitted into its frame, the vehicle's arrow held whole
// inside it wherever the vehicle is, and the current goal shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/goal_guide.h"
#include "src/level/site_map.h"
#include "src/scenes/hud/site_map.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/prefabs/vehicles.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MapFrame, HoldsEveryShapeAndKeepsPointsInsideItsReach) {
  // A road 200 m north and a bay turned east at its end: the frame is the square round both.
  std::vector<MapShape> shapes = {{MapKind::Road, {0, 100}, {10, 200}, 0},
                                  {MapKind::Bay, {40, 200}, {4, 10}, std::acos(0.0f)}};
  MapFrame f = fitFrame(shapes, {});
  EXPECT_GE(f.half * 2, 205.0f) << "tall enough for the road and the bay";
  for (Vec3 corner : {Vec3{-5, 0, 0}, Vec3{-5, 0, 200}, Vec3{45, 0, 198}, Vec3{45, 0, 202}}) {
    Vec2 m = onMap(f, corner, 100);
    EXPECT_LT(std::fabs(m.x), 100.0f) << corner.x << "," << corner.z << " lies inside, not at the edge";
    EXPECT_LT(std::fabs(m.y), 100.0f) << corner.x << "," << corner.z;
  }
  EXPECT_EQ(fitFrame({}, {7, 9}).centre.x, 7) << "no shapes: round the vehicle";

  for (Vec3 p : {Vec3{0, 0, 100}, Vec3{1e4f, 0, 0}, Vec3{-1e4f, 0, -1e4f}, Vec3{0, 0, 1e9f}, Vec3{kNaN, 0, kNaN},
                 Vec3{std::numeric_limits<float>::infinity(), 0, 5}}) {
    Vec2 m = onMap(f, p, 100);
    EXPECT_TRUE(std::fabs(m.x) <= 100 && std::fabs(m.y) <= 100) << p.x << "," << p.z << " -> " << m.x << "," << m.y;
  }
}

TEST(MapFrame, AFollowingWindowKeepsInsideTheSite) {
  const MapFrame site{{100, -50}, 300};
  struct Case {
    Vec2 vehicle;
    Vec2 centre;  // of the window
  } cases[] = {
      {{100, -50}, {100, -50}},      // at the site's centre
      {{130, 10}, {130, 10}},        // anywhere the window fits: round the vehicle
      {{390, -50}, {340, -50}},      // near the east edge: held back so it shows no more beyond
      {{-1000, 1000}, {-949, 949}},  // far out of the site: it still holds the vehicle well inside
      {{kNaN, kNaN}, {100, -50}},    // thrown out of the world: the centre
  };
  for (const Case& c : cases) {
    MapFrame f = followFrame(site, c.vehicle, 60);
    EXPECT_FLOAT_EQ(f.half, 60);
    EXPECT_FLOAT_EQ(f.centre.x, c.centre.x) << c.vehicle.x << "," << c.vehicle.y;
    EXPECT_FLOAT_EQ(f.centre.y, c.centre.y) << c.vehicle.x << "," << c.vehicle.y;
  }
  MapFrame small = followFrame({{5, 5}, 40}, {30, 30}, 60);
  EXPECT_EQ(small.half, 40) << "a site smaller than the window is shown whole";
  EXPECT_EQ(small.centre.x, 5);
}

TEST(MapFrame, AGlidingWindowMovesAtMostItsStepAndArrives) {
  struct Case {
    MapFrame from, to;
  };
  for (Case c : {Case{{{0, 0}, 60}, {{300, -400}, 60}}, Case{{{0, 0}, 60}, {{0.5f, 0}, 60}},
                 Case{{{10, 10}, 60}, {{-50, 80}, 140}}, Case{{{10, 10}, 140}, {{10, 10}, 60}}}) {
    MapFrame f = c.from;
    int steps = 0;
    while ((f.centre - c.to.centre).length() > 0 || f.half != c.to.half) {
      MapFrame next = glideFrame(f, c.to, 1.5f);
      ASSERT_LE((next.centre - f.centre).length(), 1.5f + 1e-3f);
      ASSERT_LE(std::fabs(next.half - f.half), 1.5f + 1e-3f);
      f = next;
      ASSERT_LT(++steps, 1000) << "never arrives";
    }
  }
}

TEST(MapFrame, AMarkerAtTheTopKeepsOffTheNorthLabel) {
  const Vec2 label{0, 80}, half{15, 10};
  struct Case {
    Vec2 at, want;
  } cases[] = {
      {{0, 75}, {0, 59}},    // under the letter: pushed down, whole below it
      {{20, 75}, {20, 59}},  // overlapping its side
      {{40, 75}, {40, 75}},  // beside it: left where it is
      {{0, 40}, {0, 40}},    // well below it
      {{-30, 80}, {-30, 80}},
  };
  for (const Case& c : cases) {
    Vec2 p = clearOfLabel(c.at, 11, label, half);
    EXPECT_FLOAT_EQ(p.x, c.want.x) << c.at.x << "," << c.at.y;
    EXPECT_FLOAT_EQ(p.y, c.want.y) << c.at.x << "," << c.at.y;
  }
}

TEST(MapFrame, AGoalBeyondTheFrameIsPointedAtFromItsEdgeTheWayItLies) {
  const MapFrame f{{0, 0}, 60};
  const float reach = 75, k = reach / 60, pi = std::acos(-1.0f);
  struct Case {
    Vec3 goal;
    Vec2 at;
    bool beyond;
    float heading;  // clockwise from north, when beyond
  } cases[] = {
      {{30, 0, 30}, {30 * k, 30 * k}, false, 0},
      {{60, 0, -60}, {reach, -reach}, false, 0},                              // on the corner: still inside
      {{600, 0, 0}, {reach, 0}, true, pi / 2},                                // east
      {{600, 0, 300}, {reach, reach / 2}, true, std::atan2(600.0f, 300.0f)},  // on its line, not per axis
      {{-90, 0, -90}, {-reach, -reach}, true, -3 * pi / 4},
      {{0, 0, -1e9f}, {0, -reach}, true, pi},
      {{kNaN, 0, 5}, {0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.goal.x << "," << c.goal.z);
    MapPointer p = pointerOnMap(f, c.goal, reach);
    EXPECT_NEAR(p.at.x, c.at.x, 1e-3f);
    EXPECT_NEAR(p.at.y, c.at.y, 1e-3f);
    EXPECT_EQ(p.beyond, c.beyond);
    if (c.beyond) {
      EXPECT_NEAR(std::remainder(p.heading - c.heading, 2 * pi), 0, 1e-4f);
    }
  }
}

// A level of one road north from the origin to a bay, the truck on it, a guide to the bay and a
// canvas with the map.
struct MapScene {
  GameObject* level = nullptr;
  GameObject* bay = nullptr;
  hud::SiteMapView* map = nullptr;

  void build() {
    level = GameObject::create("Level");
    prefab::ground(GameObject::create("Site"), "Ground", {0, 0, 0}, {3000, 3000}, eng::TextureKind::Dirt);
    prefab::road(level, "Road", {0, 0, -20}, {0, 0, 120}, 9);
    bay = prefab::parkingBay(level, "Bay", {0, 0, 120}, {4.6f, 10}, 90);
    prefab::barrier(level, "BayEnd", {6, 0, 120}, 6, 90);
    prefab::obstacleBlock(level, "Block", {3, 0, 60}, {1.6f, 1.2f, 1.6f});
    prefab::dumpTruck(level, "DumpTruck", {0, 0, 0}, 0);
    auto* guide = GameObject::create("Guide")->addComponent<GoalGuide>();
    guide->level = level;
    guide->goals = {"Bay"};
    GameObject* canvas = kit::makeCanvas("HUD");
    map = hud::buildSiteMap(canvas, "Map", {640, 360, 240, 240});
    map->roots = {level};
  }
};

TEST(SiteMap, KeepsTheVehicleInsideItsFrameAnywhereAndShowsTheGoal) {
  test::Harness h;
  MapScene s;
  h.world.registerScene("Map", [&] { s.build(); });
  h.open("Map");
  h.frames(2);
  const hud::MapPicture& pic = s.map->picture;
  ASSERT_TRUE(pic.hasGoal);
  auto drawn = [&](MapKind k) {
    return std::count_if(pic.shapes.begin(), pic.shapes.end(), [k](const MapShape& m) { return m.kind == k; });
  };
  for (MapKind k : {MapKind::Road, MapKind::Bay, MapKind::Wall, MapKind::Obstacle}) EXPECT_EQ(drawn(k), 1);
  const float reach = 120 - s.map->inset, held = reach - s.map->markerSize / 2;
  // The bay is at the north end of the frame, the goal on it.
  EXPECT_GT(pic.goal.y, 0.6f * held);
  EXPECT_NEAR(pic.goal.x, 0, 1);

  eng::VehicleController* v = eng::VehicleController::current();
  ASSERT_NE(v, nullptr);
  struct Case {
    Vec3 at;
    bool atEdge;  // outside the site: the arrow waits at the frame's edge
  };
  for (Case c : {Case{{0, 0, 50}, false}, Case{{0, 0, 119}, false}, Case{{4, 0, -20}, false}, Case{{400, 0, 50}, true},
                 Case{{-900, 0, -900}, true}, Case{{-300, 0, 5000}, true}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
    v->transform().setPosition(c.at + Vec3{0, 1, 0});
    h.frames(1);
    EXPECT_LE(std::fabs(pic.vehicle.x), held + 1e-3f);
    EXPECT_LE(std::fabs(pic.vehicle.y), held + 1e-3f);
    bool edge = std::fabs(std::fabs(pic.vehicle.x) - held) < 1e-3f || std::fabs(std::fabs(pic.vehicle.y) - held) < 1e-3f;
    EXPECT_EQ(edge, c.atEdge);
  }

  // Straight north, off the top edge where the "N" stands: the arrow waits whole below the letter.
  v->transform().setPosition({0, 1, 5000});
  h.frames(1);
  const float markerHalf = s.map->markerSize * 0.62f;
  EXPECT_LE(pic.vehicle.y + markerHalf, s.map->labelCentre.y - s.map->labelHalf.y + 1e-3f) << "on the N";
  EXPECT_GT(pic.vehicle.y, 0.6f * held) << "still at the top, the way it lies";

  // The arrow points the way the truck faces: east (+x) is to the right of the map.
  v->transform().setPositionAndRotation({0, 1, 50}, eng::Quat::euler({0, 90, 0}));
  h.frames(1);
  EXPECT_NEAR(pic.heading, std::acos(0.0f), 0.05f);

  // The task moves on: once the bay is gone the map shows no goal.
  s.bay->setActive(false);
  h.frames(1);
  EXPECT_FALSE(pic.hasGoal);
}

// The highway level as a player starts it: the corner map shows the yards and the roads round the
// truck large enough to read, and points from its edge to the bay far down the highway, while the
// pause panel's map holds the whole site.
TEST(SiteMap, TheCornerMapFollowsTheTruckAndThePauseMapShowsTheWholeSite) {
  test::Harness h;
  ASSERT_TRUE(h.startLevel(10));
  h.frames(2);
  auto held = [](const hud::SiteMapView* v) {
    return std::min(v->rect().size.x, v->rect().size.y) / 2 - v->inset - v->markerSize / 2;
  };
  auto bayWidth = [](const hud::MapPicture& pic) {
    for (const MapShape& m : pic.shapes)
      if (m.kind == MapKind::Bay) return std::min(m.size.x, m.size.y);
    return 0.0f;
  };
  auto* corner = h.find("CornerMapView")->getComponent<hud::SiteMapView>();
  const hud::MapPicture& near = corner->picture;
  ASSERT_TRUE(near.hasGoal);
  EXPECT_GE(bayWidth(near), 5) << "a bay 4.6 m wide reads on the corner map";
  EXPECT_TRUE(near.goalBeyond) << "the bay lies far down the highway";
  EXPECT_NEAR(std::max(std::fabs(near.goal.x), std::fabs(near.goal.y)), held(corner), 1e-3f) << "on the edge";
  const float pi = std::acos(-1.0f);
  EXPECT_TRUE(near.goalHeading > pi / 2 && near.goalHeading < pi) << "south-east, " << near.goalHeading;

  ASSERT_TRUE(h.press("Pause"));
  h.frames(1);
  auto* whole = h.find("MiniMapView")->getComponent<hud::SiteMapView>();
  const hud::MapPicture& all = whole->picture;
  ASSERT_TRUE(all.hasGoal);
  EXPECT_FALSE(all.goalBeyond) << "the pause map holds the whole site";
  for (const MapShape& m : all.shapes) {
    EXPECT_LE(std::fabs(m.centre.x), held(whole));
    EXPECT_LE(std::fabs(m.centre.y), held(whole));
  }
  EXPECT_LT(bayWidth(all), bayWidth(near) / 2) << "at the whole site's scale";
  ASSERT_TRUE(h.press("Resume"));

  // At the site the bay is on the corner map itself, a ring beside the truck; the window glides
  // there, never more than its speed allows in a frame.
  eng::VehicleController::current()->transform().setPosition({124, 1, 128});
  MapFrame before = corner->shown();
  const float step = corner->glideSpeed * test::Harness::kFrame;
  for (int frame = 0; frame < 240; ++frame) {
    h.frames(1);
    MapFrame now = corner->shown();
    ASSERT_LE((now.centre - before.centre).length(), step + 1e-3f) << "the window jumped, frame " << frame;
    ASSERT_LE(std::fabs(now.half - before.half), step + 1e-3f) << "frame " << frame;
    before = now;
  }
  EXPECT_FALSE(near.goalBeyond);
  EXPECT_LT((near.goal - near.vehicle).length(), 40);
}

// A bay on the map reads which way it opens: its closed end is a solid bar, its mouth at the
// other end is left open, whichever way the bay turns on the site.
TEST(SiteMap, DrawsABayClosedAtItsFrontAndOpenAtItsMouth) {
  test::Harness h;
  MapScene s;
  h.world.registerScene("Map", [&] { s.build(); });
  h.open("Map");
  h.frames(1);
  const eng::Rect canvas = s.map->rect().canvasRect(), screen = eng::ui::canvasToScreen(canvas);
  const Vec2 middle{screen.x + screen.width / 2, screen.y + screen.height / 2};
  const float px = screen.width / canvas.width;
  // Whether an opaque yellow quad of the drawing covers `p`.
  auto solidYellowAt = [](const eng::DrawList& out, Vec2 p) {
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (size_t q = 0; q + 3 < out.vertices.size(); q += 4) {
      const eng::UiVertex* v = &out.vertices[q];
      if (v[0].color != kit::colors::Yellow.rgba8()) continue;
      bool pos = true, neg = true;
      for (int k = 0; k < 4; ++k) {
        float c = cross(v[k].position, v[(k + 1) % 4].position, p);
        pos = pos && c >= 0;
        neg = neg && c <= 0;
      }
      if (pos || neg) return true;
    }
    return false;
  };
  const float pi = std::acos(-1.0f);
  for (float heading : {0.0f, pi / 2, pi, -pi / 2}) {
    SCOPED_TRACE(heading);
    s.map->picture = {};
    s.map->picture.shapes = {{MapKind::Bay, {0, 0}, {20, 40}, heading}};
    eng::DrawList out;
    s.map->draw(out, canvas, 1);
    Vec2 along{std::sin(heading), std::cos(heading)};
    Vec2 front = middle + along * (19 * px), mouth = middle - along * (19 * px);
    EXPECT_TRUE(solidYellowAt(out, front)) << "the closed end is a bar";
    EXPECT_FALSE(solidYellowAt(out, mouth)) << "the mouth is open";
  }
}

}  // namespace
