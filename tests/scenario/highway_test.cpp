// The highway level with its traffic, played by the autopilot with real physics: the truck waits
// at the junction while cars pass, pulls out into a gap, joins the traffic and reaches the site
// without touching a car.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/level/health.h"
#include "src/level/site_notice.h"
#include "src/machines/obstacles.h"
#include "src/scenes/levels/levels.h"
#include "src/state/prefs_keys.h"
#include "src/state/run_options.h"
#include "tests/game/screens_support.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;

TEST(Highway, TheAutopilotWaitsForAGapAndJoinsTheTrafficWithoutAHit) {
  test::Harness h;
  runOptions().autopilot = true;
  h.prefs.setInt(keys::CurrentLevel, 10);
  h.prefs.setInt(keys::TotalLevelsUnlocked, 10);
  h.open(scenes::MainLevel);
  const eng::Vec3 junction{-40, 0, 224};
  double waited = 0, nearest = 1e9;
  int passedWhileWaiting = 0;
  while (h.scene() == scenes::MainLevel && eng::Time::time() < 150) {
    h.frames(1);
    auto* truck = eng::VehicleController::current();
    if (!truck) continue;
    eng::Vec3 p = truck->transform().position();
    bool waiting = eng::distance(p, {junction.x, p.y, junction.z}) < 4 && truck->speedKmh() < 1;
    if (waiting) waited += test::Harness::kFrame;
    for (eng::GameObject* car : eng::GameObject::findGameObjectsWithTag("AIcars")) {
      eng::Vec3 c = car->transform().position();
      nearest = std::min<double>(nearest, std::hypot(c.x - p.x, c.z - p.z));
      // A car crossing the junction's mouth, one frame's travel wide.
      if (waiting && std::abs(c.x - junction.x) < 0.2f) ++passedWhileWaiting;
    }
    ASSERT_EQ(playerHealthbar::Health.get(), 100.0f) << "touched a car at " << p.x << ", " << p.z;
  }
  std::printf("waited %.1f s at the junction while %d cars passed; nearest car %.1f m\n", waited,
              passedWhileWaiting, nearest);
  EXPECT_EQ(h.scene(), scenes::Finish);
  EXPECT_GE(passedWhileWaiting, 1) << "the truck let the traffic pass";
  EXPECT_GT(nearest, 4.0) << "centre to centre: never side by side with a car";
}

// The level (10 unless told) started, driven flat out from the start until the caution comes up;
// false when it does not within 30 s.
bool driveIntoTheCaution(test::Harness& h, int level = 10) {
  if (!h.startLevel(level)) return false;
  eng::Input::get().setKey(eng::Key::Up, true);
  bool shown = h.runUntil([&] { return h.find("WarningPanel") != nullptr; }, 30);
  eng::Input::get().setKey(eng::Key::Up, false);
  return shown;
}

// The caution the quarry road shows before the highway, seen from the driver's seat on a phone, a
// wide phone and a squarer screen: it hides neither the truck nor the road ahead nor the highway
// either side of the junction where the traffic comes from, and none of the HUD.
TEST(Highway, TheCautionPanelHidesNoneOfTheRoadAheadOnAnyScreen) {
  for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{800, 600}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
    screens::ScreenSize screen(w, hgt);
    test::Harness h;
    ASSERT_TRUE(driveIntoTheCaution(h)) << "the truck drove through the warning zone";
    GameObject* panel = h.find("WarningPanel");
    for (int look = 0; look < 2; ++look, h.seconds(1.5)) {  // as it opens, and with the truck slowing down
      ASSERT_TRUE(panel->activeInHierarchy());
      eng::Camera* camera = eng::Camera::main();
      ASSERT_NE(camera, nullptr);
      eng::Rect card = eng::ui::canvasToScreen(panel->getComponent<eng::UIRect>()->canvasRect());
      eng::Vec3 truck = eng::VehicleController::current()->transform().position();
      // The quarry road from the truck to the junction, and both lanes of the highway either side.
      std::vector<eng::Vec3> road;
      for (float up : {0.5f, 1.5f, 2.5f}) road.push_back(truck + eng::Vec3{0, up, 0});  // the truck itself
      for (float z = truck.z - 6; z > kHighwayZ + kHighwayHalfWidth; z -= 4) road.push_back({truck.x, 0, z});
      for (float dx = -60; dx <= 60; dx += 10)
        for (float lane : {-kLaneOffset, kLaneOffset}) road.push_back({kNorthJunctions[0] + dx, 0, kHighwayZ + lane});
      int seen = 0;
      for (eng::Vec3 p : road) {
        eng::Vec3 s = camera->worldToScreenPoint(p);
        if (s.z <= 0 || s.x < 0 || s.x > float(w) || s.y < 0 || s.y > float(hgt)) continue;  // out of the view anyway
        ++seen;
        EXPECT_FALSE(s.x > card.x && s.x < card.x + card.width && s.y > card.y && s.y < card.y + card.height)
            << "the road at " << p.x << ", " << p.z << " is under the caution";
      }
      EXPECT_GE(seen, 12) << "the road ahead and the junction are in view";
      for (const char* part :
           {"Accelerator", "Brake", "Left", "Right", "Speedometer", "TimerBox", "Pause", "CornerMap", "HealthBar"}) {
        GameObject* o = h.find(part);
        ASSERT_NE(o, nullptr) << part;
        eng::Rect r = eng::ui::canvasToScreen(o->getComponent<eng::UIRect>()->canvasRect());
        EXPECT_FALSE(r.x < card.x + card.width && card.x < r.x + r.width && r.y < card.y + card.height &&
                     card.y < r.y + r.height)
            << part << " under the caution";
      }
    }
    ASSERT_TRUE(h.press("WarningOK"));
    EXPECT_EQ(h.find("WarningPanel"), nullptr) << "its OK closes it";
  }
}

// Where the paver waits to cross the westbound diversion, the cars come from its left (east): the
// caution card keeps to the other side, so that stretch of the diversion, the crossing and the
// paver stay in sight on every screen, and the card covers none of the HUD.
TEST(Highway, TheDetourCautionLeavesTheSideTheTrafficComesFromClear) {
  const float depotX = -318, diversionZ = -178;  // the depot road and the westbound diversion it crosses
  for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{800, 600}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
    screens::ScreenSize screen(w, hgt);
    test::Harness h;
    ASSERT_TRUE(driveIntoTheCaution(h, 18)) << "the paver drove through the warning zone";
    GameObject* panel = h.find("WarningPanel");
    h.frames(2);
    ASSERT_TRUE(panel->activeInHierarchy());
    eng::Rect card = eng::ui::canvasToScreen(panel->getComponent<eng::UIRect>()->canvasRect());
    eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    eng::Vec3 paver = eng::VehicleController::current()->transform().position();
    std::vector<eng::Vec3> watch;
    for (float up : {0.5f, 1.5f, 2.5f}) watch.push_back(paver + eng::Vec3{0, up, 0});
    for (float dx = 0; dx <= 50; dx += 5) watch.push_back({depotX + dx, 0.5f, diversionZ});
    int seen = 0;
    for (eng::Vec3 p : watch) {
      eng::Vec3 s = camera->worldToScreenPoint(p);
      if (s.z <= 0 || s.x < 0 || s.x > float(w) || s.y < 0 || s.y > float(hgt)) continue;
      ++seen;
      EXPECT_FALSE(s.x > card.x && s.x < card.x + card.width && s.y > card.y && s.y < card.y + card.height)
          << "the way the cars come, at " << p.x << ", " << p.z << ", is under the caution";
    }
    EXPECT_GE(seen, 8) << "the crossing and the diversion to its east are in view";
    for (const char* part : {"HealthBar", "Health2", "TimerBox", "Pause", "CornerMap", "MapToggle", "Accelerator",
                             "Brake", "Left", "Right", "Speedometer"}) {
      GameObject* o = h.find(part);
      if (!o || !o->activeInHierarchy()) continue;
      eng::Rect r = eng::ui::canvasToScreen(o->getComponent<eng::UIRect>()->canvasRect());
      EXPECT_FALSE(r.x < card.x + card.width && card.x < r.x + r.width && r.y < card.y + card.height &&
                   card.y < r.y + r.height)
          << part << " under the caution";
    }
    ASSERT_TRUE(h.press("WarningOK"));
    h.frames(2);
    GameObject* map = h.find("CornerMap");
    EXPECT_TRUE(map && map->activeInHierarchy()) << "the map folded for the card comes back after it";
  }
}

// The caution card on every level that has one goes by itself a few seconds after it comes up,
// counting only game time (not while paused), and keeps clear of the health bar, the level's task
// bar, the timer, the map and the controls.
TEST(Highway, TheCautionCardGoesByItselfAndLeavesTheBarsAndControlsInSight) {
  for (int level : {10, 16, 18}) {
    SCOPED_TRACE("level " + std::to_string(level));
    test::Harness h;
    ASSERT_TRUE(h.startLevel(level));
    GameObject* zone = h.find("WarningZone");
    ASSERT_NE(zone, nullptr);
    GameObject* card = zone->getComponent<WarningScript>()->outhelp;
    ASSERT_NE(card, nullptr);
    card->setActive(true);  // as the zone does when the vehicle drives in
    h.frames(1);
    eng::Rect r = eng::ui::canvasToScreen(card->getComponent<eng::UIRect>()->canvasRect());
    for (const char* part : {"HealthBar", "Health2", "TimerBox", "Pause", "CornerMap", "Accelerator", "Brake", "Left",
                             "Right", "Speedometer"}) {
      GameObject* o = h.find(part);
      if (!o || !o->activeInHierarchy()) continue;
      eng::Rect p = eng::ui::canvasToScreen(o->getComponent<eng::UIRect>()->canvasRect());
      EXPECT_FALSE(p.x < r.x + r.width && r.x < p.x + p.width && p.y < r.y + r.height && r.y < p.y + p.height)
          << part << " under the caution";
    }
    h.seconds(4);
    EXPECT_TRUE(card->activeSelf()) << "still up while it is read";
    ASSERT_TRUE(h.press("Pause"));
    h.seconds(5);
    EXPECT_TRUE(card->activeSelf()) << "paused: its time stands still";
    ASSERT_TRUE(h.press("Resume"));
    EXPECT_TRUE(h.runUntil([&] { return !card->activeSelf(); }, 3)) << "gone by itself";
  }
}

// The caution stays up a few seconds, so the pause menu opened over it must take a touch anywhere
// on each of its buttons.
TEST(Highway, ThePauseMenuOpensOverTheCautionAndAllOfEachButtonTakesATouch) {
  test::Harness h;
  ASSERT_TRUE(driveIntoTheCaution(h)) << "the truck drove through the warning zone";
  ASSERT_TRUE(h.press("Pause"));
  h.frames(1);
  ASSERT_NE(h.find("WarningPanel"), nullptr) << "the caution is still up under the menu";
  const auto& ui = h.world.module<eng::UiSystem>();
  auto within = [](GameObject* o, GameObject* button) {
    for (; o; o = o->parent())
      if (o == button) return true;
    return false;
  };
  for (const char* name : {"Resume", "Retry", "Home", "Steer", "Arrow"}) {
    GameObject* button = h.find(name);
    ASSERT_NE(button, nullptr) << name;
    eng::Rect r = eng::ui::canvasToScreen(button->getComponent<eng::UIRect>()->canvasRect());
    for (float fx : {0.1f, 0.5f, 0.9f})
      for (float fy : {0.15f, 0.5f, 0.85f}) {
        GameObject* hit = ui.hitTest({r.x + r.width * fx, r.y + r.height * fy});
        EXPECT_TRUE(within(hit, button)) << name << " at " << fx << ", " << fy << " is covered by "
                                         << (hit ? hit->name() : std::string("nothing"));
      }
  }
}

}  // namespace

// Level 10's corner map stands over the far lane on the right, where the traffic the truck joins
// comes from: it folds away while the truck waits at the end of the quarry road and comes back as
// it leaves, unless the player had hidden it; and the fold is not carried into the next level.
TEST(Highway, TheCornerMapFoldsAwayWhileTheTruckWaitsAtTheJunction) {
  for (bool shownBefore : {true, false}) {
    SCOPED_TRACE(shownBefore ? "map shown" : "map hidden by the player");
    test::Harness h;
    ASSERT_TRUE(h.startLevel(10));
    GameObject* map = h.find("CornerMap");
    ASSERT_NE(map, nullptr);
    if (!shownBefore) {
      ASSERT_TRUE(h.press("MapToggle"));
    }
    h.frames(2);
    auto* truck = eng::VehicleController::current();
    auto standAt = [&](float z, float yaw) {
      eng::Vec3 at = truck->transform().position();
      truck->transform().setPositionAndRotation({kNorthJunctions[0], at.y, z}, eng::Quat::euler(0, yaw, 0));
      truck->body()->setVelocity({});
      h.frames(3);
    };
    standAt(250, 180);  // on the quarry road, short of the junction
    EXPECT_EQ(map->activeSelf(), shownBefore);
    standAt(kHighwayZ + kHighwayHalfWidth + 5, 180);  // at the stop line, waiting
    EXPECT_FALSE(map->activeSelf()) << "folded while the truck waits";
    EXPECT_EQ(notice::current.get().text, shownBefore ? kMapFoldedText : "") << "the fold says why, when there is one";
    EXPECT_TRUE(h.find("MapToggle")->activeInHierarchy()) << "the player can still open it";
    standAt(kHighwayZ - kLaneOffset, 90);  // pulled out, heading east
    EXPECT_EQ(map->activeSelf(), shownBefore) << "back as it was";
    standAt(kHighwayZ + kHighwayHalfWidth + 5, 180);
    EXPECT_FALSE(map->activeSelf());
    h.open(scenes::MenuNew);  // the level left with the map folded
    h.frames(2);
    EXPECT_EQ(runOptions().cornerMapShown, shownBefore) << "the next level's map as the player left it";
  }
}
