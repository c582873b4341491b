// "MainLevel": the play scene that holds every level. The set-up shows one level root; the
// shared scenery, the countdown, the pause menu and the HUD serve them all.
#include <array>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mood.h"
#include "engine/ui/graphic.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/sightline_fader.h"
#include "src/level/autopilot.h"
#include "src/level/demo.h"
#include "src/level/game_manager.h"
#include "src/level/goal_guide.h"
#include "src/level/level_table.h"
#include "src/level/pause_menu.h"
#include "src/level/time_manager.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/levels/site_moods.h"
#include "src/scenes/prefabs/guide_marks.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/site_dressing.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/scenes.h"
#include "src/state/run_options.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

void buildScenery(GameObject* site) {
  prefab::ground(site, "Ground", {0, 0, 0}, {900, 900}, eng::TextureKind::Grass, 12);
  prefab::ground(site, "SiteGravel", {-20, 0.004f, -10}, {260, 150}, eng::TextureKind::Dirt, 10);
  // Site offices, containers and spoil heaps around the yard, away from every level's course.
  prefab::shed(site, "SiteOffice", {-60, 0, -60}, {12, 4, 6}, Color::hex(0xe8e2d0), 0);
  prefab::shed(site, "Canteen", {-40, 0, -62}, {8, 4, 6}, Color::hex(0x7fa8c9), 0);
  const Color containers[] = {Color::hex(0xc23b2e), Color::hex(0x2f6fb0), Color::hex(0x3a8d4f), Color::hex(0xd98a1a)};
  for (int i = 0; i < 8; ++i)
    prefab::solid(site, "Container", eng::Primitive::Box, {90.0f + float(i % 4) * 3.2f, 1.3f + float(i / 4) * 2.6f, -80},
                  {2.6f, 2.6f, 6}, prefab::paint(containers[i % 4]));
  for (Vec3 p : {Vec3{0, 0, 80}, Vec3{-20, 0, 95}, Vec3{100, 0, 60}})
    prefab::shape(site, "SpoilHeap", eng::Primitive::Sphere, p, {18, 7, 14},
                  prefab::textured(eng::TextureKind::Sand, {3, 3}, Color::hex(0xc9a36a)));
  // A belt of trees north of the site, and a second row behind it that leaves clear the roads
  // that leave the highway southwards through it: to the site (x 124) and the roller's new road
  // (x -92), where a tree stood in the carriageway and the camera passed through its trunk.
  auto onARoad = [](float x) { return std::fabs(x - 124) <= 12 || std::fabs(x + 92) <= 12; };
  for (int i = 0; i < 18; ++i) {
    prefab::tree(site, {-200.0f + float(i) * 24, 0, 150 + float(i % 3) * 9}, 11 + float(i % 4), i);
    float x = -188.0f + float(i) * 24;
    if (!onARoad(x)) prefab::tree(site, {x, 0, 178 + float(i % 2) * 6}, 13 + float(i % 3), i + 1);
  }
}

// Dresses the ground round a level's play area, kept off the shared scenery the level shows:
// `shared` holds the site, the new roads and the highway.
void dressLevel(GameObject* root, const LevelRow& row, std::array<GameObject*, 3> shared) {
  if (row.newRoads == Show::Hidden) shared[1] = nullptr;
  if (row.tharRoad != Show::Shown) shared[2] = nullptr;
  std::vector<Vec3> route;
  for (const RoutePoint& p : row.route) route.push_back(p.position);
  prefab::dressSite(root, shared, route, uint32_t(row.number));
}

// The "Demo" caption over the HUD while the game plays itself; it takes no touch, so a tap
// anywhere ends the demo rather than landing on it.
void demoCaption() {
  GameObject* canvas = kit::makeCanvas("DemoCanvas", 60);
  GameObject* plate = kit::anchor(kit::element(canvas, "DemoCaption", {640, 536, 220, 64}), {0.5f, 1});
  kit::panel(plate, "DemoPlate", {0, 0, 220, 64}, kit::colors::Ink.withAlpha(0.75f), 32)->raycastTarget = false;
  kit::label(plate, "DemoText", "Demo", 38, {0, 2, 200, 60}, kit::colors::Yellow);
}

}  // namespace

void buildMainLevelScene() {
  // The set-up comes first: it shows the level before anything of the scene starts.
  GameObject* managerObject = GameObject::create("GameManager");
  auto* gm = managerObject->addComponent<GameManager>();

  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({-120, 6, -100});
  cam->addComponent<eng::Camera>()->fieldOfView = 60;
  // Touches are for the driving controls here; the camera orbits with the mouse wheel and stick.
  auto* follow = cam->addComponent<eng::FollowCamera>();
  follow->dragToOrbit = false;
  // High enough to see the road ahead over the cab: the markings and the next turn.
  follow->height = 5.5f;
  follow->distance = 10;
  follow->lookHeight = 2.5f;
  cam->addComponent<eng::SightlineFader>();  // nothing stands between the player and the machine
  GameObject* sun = GameObject::create("Sun");
  sun->transform().setLocalEulerAngles({50, 135, 0});
  auto* sunLight = sun->addComponent<eng::Light>();

  GameObject* site = GameObject::create("Site");
  buildScenery(site);
  gm->NewRoads = GameObject::create("NewRoads");
  buildSiteRoads(gm->NewRoads);
  gm->TharRoad = GameObject::create("TharRoad");
  buildHighway(gm->TharRoad);
  gm->TharRoad->setActive(false);

  GameObject* logic = GameObject::create("LevelLogic");
  auto* guide = logic->addComponent<GoalGuide>();
  guide->arrow = prefab::guideArrow(nullptr);
  guide->beacon = prefab::goalBeacon(nullptr);
  auto* helpnew = logic->addComponent<Helpnew>();
  auto* timer = logic->addComponent<TimeManager>();
  auto* pause = logic->addComponent<pausemenu>();
  buildMainLevelHud(gm, helpnew, pause, timer);

  // The levels come after the HUD and the cameras: their machines take the driving controls
  // and the follow camera they switch (see findInScene).
  for (const LevelRow& row : levelTable()) {
    GameObject* root = GameObject::create("Level" + std::to_string(row.number));
    if (row.build) row.build(root);
    dressLevel(root, row, {site, gm->NewRoads, gm->TharRoad});
    if (!root->getComponent<eng::MoodOverride>()) {  // the site's weather, unless the level makes its own
      auto* mood = root->addComponent<eng::MoodOverride>();
      mood->mood = siteMood(row.mood);
      mood->sun = sunLight;
    }
    if (!row.route.empty()) root->addComponent<AutopilotRoute>()->points = row.route;
    root->setActive(false);
    gm->Level[size_t(row.number)] = root;
  }
  if (runOptions().autopilot) logic->addComponent<Autopilot>();
  if (DemoMode::running) demoCaption();
}
