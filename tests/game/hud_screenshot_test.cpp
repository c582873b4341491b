// The HUD in a real window under X: a truck on a site with the HUD over it, rendered in the states
// a player sees (both first-level panels, driving with buttons or the wheel, paused, a later
// level's panel), each written as a PNG and read back for the HUD's known colours.
//
// GW_HUD_SCREENSHOTS=DIR keeps the pictures there (hud-<state>.png) for a person to look at.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Reads back our own screenshots (static: another test file may compile stb_image in too).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/app/window_app.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/level/game_manager.h"
#include "src/level/goal_guide.h"
#include "src/level/health.h"
#include "src/level/pause_menu.h"
#include "src/level/task_progress.h"
#include "src/level/time_manager.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/prefabs/vehicles.h"
#include "src/state/prefs_keys.h"
#include "tests/support/display.h"
#include "tests/support/harness.h"
#include "tests/support/program.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec3;

using Display = test::Display;

// Does what a player does once the level is up and drawn: the first update after the renderer's
// start-up work (textures, programs) is done, however long that takes on a loaded machine.
class PlayerSteps : public eng::Behaviour {
 public:
  static inline int updatesSince = -1;  // updates after the one that took the steps; -1: not yet
  std::function<void()> steps;
  void Update() override {
    if (updatesSince >= 0) {
      ++updatesSince;
    } else if (eng::World::current().module<eng::Renderer>().warmedUp()) {
      if (steps) steps();
      updatesSince = 0;
    }
  }
};

struct Shot {
  std::string name{};
  int level = 3;
  int width = 1280, height = 720;
  int steering = eng::kTouchButtons;
  double atSeconds = 0;         // real seconds from the window opening to the picture, at least
  bool drive = false;           // full throttle from the start
  float steer = 0;              // the steering from the start, as the keys give it
  std::vector<std::string> press{};  // buttons pressed, in order, on the first update
  float materials = 0;
  HitBy hit = HitBy::Nothing;  // a knock that costs health, with the steps
  int settleFrames = 10;        // frames drawn after the steps' own before the picture
  std::optional<Vec3> goalAt{};  // a crate there is the goal the guide leads to
};

void buildShotScene(const Shot& shot) {
  GameObject* managerObject = GameObject::create("GameManager");
  auto* gm = managerObject->addComponent<GameManager>();

  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 4, -9});  // where the rig rests behind the truck
  cam->transform().setRotation(eng::Quat::lookRotation(Vec3{0, 1.5f, 0} - Vec3{0, 4, -9}));
  cam->addComponent<eng::Camera>()->fieldOfView = 60;
  cam->addComponent<eng::FollowCamera>();
  GameObject* sun = GameObject::create("Sun");
  sun->transform().setLocalEulerAngles({50, 135, 0});
  sun->addComponent<eng::Light>();

  GameObject* site = GameObject::create("Site");
  prefab::ground(site, "Ground", {0, 0, 0}, {600, 600}, eng::TextureKind::Grass, 12);
  prefab::ground(site, "Yard", {0, 0.004f, 20}, {60, 120}, eng::TextureKind::Dirt, 10);
  prefab::road(site, "SiteRoad", {8, 0, -30}, {8, 0, 90}, 7);
  for (int i = 0; i < 6; ++i) prefab::cone(site, {4.0f, 0, 6.0f + float(i) * 5});
  prefab::barrier(site, "Barrier", {-5, 0, 18}, 8, 90);
  const Color containers[] = {Color::hex(0xc23b2e), Color::hex(0x2f6fb0), Color::hex(0x3a8d4f)};
  for (int i = 0; i < 3; ++i)
    prefab::solid(site, "Container", eng::Primitive::Box, {-16, 1.3f, 24.0f + float(i) * 7}, {6, 2.6f, 2.6f},
                  prefab::paint(containers[i]), 90);
  prefab::shape(site, "SpoilHeap", eng::Primitive::Sphere, {16, 0, 40}, {14, 6, 12},
                prefab::textured(eng::TextureKind::Sand, {3, 3}, Color::hex(0xc9a36a)));
  prefab::dumpTruck(site, "DumpTruck", {0, 0, 0}, 0);
  if (shot.goalAt) {
    prefab::solid(site, "ShotGoal", eng::Primitive::Box, *shot.goalAt + Vec3{0, 0.6f, 0}, {1.2f, 1.2f, 1.2f},
                  prefab::paint(Color::hex(0x9a6b3c)));
    auto* guide = site->addComponent<GoalGuide>();
    guide->level = site;
    guide->goals = {"ShotGoal"};
  }
  for (int n = 1; n <= GameManager::kLevelRoots; ++n) {
    gm->Level[size_t(n)] = GameObject::create("Level" + std::to_string(n));
    gm->Level[size_t(n)]->setActive(false);
  }

  GameObject* logic = GameObject::create("LevelLogic");
  auto* helpnew = logic->addComponent<Helpnew>();
  auto* timer = logic->addComponent<TimeManager>();
  auto* pause = logic->addComponent<pausemenu>();
  // The crate levels' meter, as their task bar shows it.
  auto* materials = logic->addComponent<TaskProgress>();
  materials->caption = "Materials";
  materials->measure = [] { return playerHealthbarNew::Health.get(); };
  buildMainLevelHud(gm, helpnew, pause, timer);

  // A level that carries its own health bar, on its own canvas under the HUD.
  GameObject* levelCanvas = kit::makeCanvas("LevelCanvas");
  auto* bar = levelCanvas->addComponent<playerHealthbar>();
  GameObject* healthBar = buildHealthBar(levelCanvas, bar);
  healthBar->setActive(shot.level == 3);

  auto* steps = logic->addComponent<PlayerSteps>();
  steps->steps = [shot] {
    for (const std::string& b : shot.press) eng::ui::click(b);
    playerHealthbarNew::Health = shot.materials;
    playerHealthbar::Health = 72;
    if (shot.hit != HitBy::Nothing) playerHealthbar::hit(shot.hit, 20);
    if (eng::VehicleController* v = eng::VehicleController::current()) {
      if (shot.drive) v->programmaticInput.throttle = 1;
      v->programmaticInput.steer = shot.steer;
    }
  };
}

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  const unsigned char* at(int x, int y) const { return &px[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3]; }
  // The pixel under a point of the 1280 x 720 layout anchored at `anchor`, as the canvas scales
  // and shares out the room of a picture this size.
  const unsigned char* atCanvas(eng::Vec2 p, eng::Vec2 anchor) const {
    float scale = std::min(float(w) / eng::ui::kReferenceWidth, float(h) / eng::ui::kReferenceHeight);
    eng::Vec2 extra{float(w) / scale - eng::ui::kReferenceWidth, float(h) / scale - eng::ui::kReferenceHeight};
    return at(int((p.x + anchor.x * extra.x) * scale), int((p.y + anchor.y * extra.y) * scale));
  }
};

void expectColour(const Picture& img, eng::Vec2 p, eng::Vec2 anchor, Color c, const char* what) {
  const unsigned char* px = img.atCanvas(p, anchor);
  EXPECT_NEAR(px[0], c.r * 255, 8) << what;
  EXPECT_NEAR(px[1], c.g * 255, 8) << what;
  EXPECT_NEAR(px[2], c.b * 255, 8) << what;
}

struct HudScreenshot : ::testing::Test {
  Display display{"1920x1080x24"};

  // Renders the shot; false (with a failure) when there was no picture.
  bool take(const Shot& shot, Picture& out) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string path = (test::scratchFolder() / ("hud-" + shot.name + ".png")).string();
    std::filesystem::remove(path);
    {
      test::Harness h;
      h.prefs.setInt(keys::CurrentLevel, shot.level);
      eng::mobileControlMode = shot.steering;
      h.world.registerScene("HudShot", [shot] { buildShotScene(shot); });
      h.open("HudShot");
      eng::WindowOptions opt;
      opt.title = "Groundworks HUD";
      opt.width = shot.width;
      opt.height = shot.height;
      opt.vsync = false;
      opt.screenshotPath = path;
      opt.screenshotAtSeconds = shot.atSeconds;
      // However slow the machine: the frames after the player's steps drawn (the pressed tint,
      // the panel gone). A minute at most, and then the picture as it is.
      PlayerSteps::updatesSince = -1;
      auto begun = std::chrono::steady_clock::now();
      opt.screenshotWhen = [&] {
        return PlayerSteps::updatesSince >= shot.settleFrames ||
               std::chrono::steady_clock::now() - begun > std::chrono::minutes(1);
      };
      if (eng::runWindowed(h.world, opt) != 0) {
        ADD_FAILURE() << "no window";
        return false;
      }
    }
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.w, &out.h, &channels, 3);
    if (!data) {
      ADD_FAILURE() << "no PNG at " << path;
      return false;
    }
    out.px.assign(data, data + size_t(out.w) * size_t(out.h) * 3);
    stbi_image_free(data);
    if (const char* keep = std::getenv("GW_HUD_SCREENSHOTS")) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(path, std::filesystem::path(keep) / ("hud-" + shot.name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove(path);
    // A lit, textured scene under the HUD: thousands of distinct colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < out.px.size(); i += 3 * 7)
      colours.insert(uint32_t(out.px[i]) << 16 | uint32_t(out.px[i + 1]) << 8 | out.px[i + 2]);
    EXPECT_GT(colours.size(), 1500u);
    return true;
  }
};

// The accelerator's face while the truck is told to drive: the pressed tint of a button.
// A pressed pedal lights up with a white wash over its face; one at rest is dimmed.
constexpr eng::Color kPressedYellow = kit::colors::Yellow * 0.7f + eng::Color(0.3f, 0.3f, 0.3f);
constexpr eng::Color kRestingRed = kit::colors::Red * 0.7f;
// The help panels' centre line: under the top row of the timer and the pause button.
constexpr float kHelpY = 720 - kit::kTopStrip - 92 - 8 - 460 / 2;
// Below the pause sign on the pause button's face: plain yellow.
constexpr eng::Vec2 kPauseFace{1280 - 32 - 46, 720 - kit::kTopStrip - 46 - 26};

// The "how to drive" card at the left under the top row, its button low on it.
constexpr eng::Vec2 kFirstHelpOK{16 + 340 / 2 - 60, 720 - kit::kTopStrip - 8 - 318 + 34 - 10};

TEST_F(HudScreenshot, FirstLevelShowsItsPanelInTheMiddleAndHowToDriveAtTheSide) {
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  Picture img;
  ASSERT_TRUE(take({.name = "level1", .level = 1}, img));
  // Each panel's OK button, below its caption.
  expectColour(img, {640 - 90, kHelpY - 168 - 20}, {0.5f, 0.5f}, kit::colors::Yellow, "level panel OK");
  expectColour(img, kFirstHelpOK, {0, 1}, kit::colors::Yellow, "how-to-drive OK");
  expectColour(img, kPauseFace, {1, 1}, kit::colors::Yellow, "pause button");
}

TEST_F(HudScreenshot, DrivingWithButtons) {
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  Picture img;
  ASSERT_TRUE(take({.name = "driving", .level = 4, .atSeconds = 1.5, .drive = true, .press = {"HelpOK"}, .materials = 0.6f},
                   img));
  expectColour(img, kPauseFace, {1, 1}, kit::colors::Yellow, "pause button");
  // The accelerator's face between its caption and its lowest rib.
  expectColour(img, {1280 - 32 - 70 + 40, 32 + 130 - 70}, {1, 0}, kPressedYellow, "accelerator, pressed by the drive");
  expectColour(img, {1000 + 55, 32 + 90 - 35}, {1, 0}, kRestingRed, "brake");
}

// Steered left (as a key steers, not a finger), the left arrow button lights as a pedal does;
// the right one rests dimmed.
TEST_F(HudScreenshot, SteeringLightsTheArrowButtonItTurnsBy) {
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  Picture img;
  ASSERT_TRUE(
      take({.name = "steering", .level = 4, .atSeconds = 1.5, .drive = true, .steer = -1, .press = {"HelpOK"}}, img));
  // A point on each button's face inside its ring, clear of the arrow.
  auto brightness = [&](float centreX) {
    const unsigned char* px = img.atCanvas({centreX - 45, 32 + 75 + 40}, {0, 0});
    return int(px[0]) + int(px[1]) + int(px[2]);
  };
  int left = brightness(32 + 75), right = brightness(32 + 150 * 1.5f + 26);
  EXPECT_GT(left, right + 90) << "the left arrow is lit, the right one at rest (" << left << " against " << right
                              << ")";
}

// A car's knock: the screen's edges flash red, and the first one says what it was under the timer.
TEST_F(HudScreenshot, AKnockFlashesTheEdgesRedAndSaysWhatHit) {
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  Picture img;
  // The frame of the knock itself: the flash fades in 0.6 s of game time, which a loaded
  // machine's few long frames would pass.
  ASSERT_TRUE(take({.name = "knock", .level = 3, .press = {"HelpOK"}, .hit = HitBy::Car, .settleFrames = 0}, img));
  for (eng::Vec2 edge : {eng::Vec2{3, 360}, eng::Vec2{1277, 360}, eng::Vec2{640, 3}}) {
    const unsigned char* px = img.atCanvas(edge, {edge.x / 1280, edge.y / 720});
    EXPECT_GT(int(px[0]), int(px[1]) + 60) << "red at " << edge.x << ", " << edge.y;
  }
  // The yellow words on the dark plate under the timer.
  int yellow = 0;
  for (float x = 480; x < 800; x += 2) {
    const unsigned char* px = img.atCanvas({x, 720 - kit::kTopStrip - 72 - 12 - 26}, {0.5f, 1});
    if (px[0] > 180 && px[1] > 130 && px[2] < 90) ++yellow;
  }
  EXPECT_GT(yellow, 6) << "the hint says what hit";
}

TEST_F(HudScreenshot, DrivingWithTheWheel) {
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  Picture img;
  ASSERT_TRUE(take({.name = "wheel", .level = 3, .steering = eng::kSteeringWheel, .atSeconds = 1.0, .drive = true,
                    .press = {"HelpOK"}},
                   img));
  expectColour(img, {32 + 140 + 28, 32 + 140}, {0, 0}, kit::colors::Yellow, "the wheel's hub");
}

TEST_F(HudScreenshot, PausedShowsTheMenuOverTheDimmedLevel) {
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  Picture img;
  ASSERT_TRUE(take({.name = "paused", .level = 3, .press = {"HelpOK", "Pause"}}, img));
  // The resume button, right of its caption and below the gloss.
  expectColour(img, {640 - 195 + 140, 360 + 150 - 58 - 28}, {0.5f, 0.5f}, kit::colors::Yellow, "resume");
  // The steering in use lit up, the other one not.
  expectColour(img, {640 + 195 + 80, 360 - 192 - 14}, {0.5f, 0.5f}, kit::colors::Yellow, "arrows chosen");
  expectColour(img, {640 - 25 + 80, 360 - 192 - 14}, {0.5f, 0.5f}, kit::colors::Steel, "wheel not chosen");
}

TEST_F(HudScreenshot, AWidePhoneKeepsTheControlsInTheCorners) {
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  Picture img;
  ASSERT_TRUE(take({.name = "wide",
                    .level = 4,
                    .width = 1800,
                    .height = 810,
                    .steering = eng::kSteeringWheel,
                    .atSeconds = 1.0,
                    .drive = true,
                    .press = {"HelpOK"},
                    .materials = 0.3f},
                   img));
  ASSERT_EQ(img.w, 1800);
  expectColour(img, kPauseFace, {1, 1}, kit::colors::Yellow, "pause button");
  expectColour(img, {1280 - 32 - 70 + 40, 32 + 130 - 70}, {1, 0}, kPressedYellow, "accelerator, pressed by the drive");
  expectColour(img, {32 + 140 + 28, 32 + 140}, {0, 0}, kit::colors::Yellow, "the wheel's hub");
}

TEST_F(HudScreenshot, LaterLevelsShareOnePanel) {
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  Picture img;
  ASSERT_TRUE(take({.name = "level12", .level = 12}, img));
  expectColour(img, {640 - 90, kHelpY - 168 - 20}, {0.5f, 0.5f}, kit::colors::Yellow, "OK");
}

// A crate beside the truck's front wheel lies on screen under the GAS pedal, on a desktop window
// and on a wide phone: a green arrow on a dark disc shows just left of the pedal.
TEST_F(HudScreenshot, AGoalUnderThePedalIsPointedAtFromItsEdge) {
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  struct Screen {
    const char* name;
    int width, height;
    Vec3 goal;  // under the pedal on this shape
  };
  for (const Screen& sc :
       {Screen{"goal-under-gas", 1280, 720, {6.5f, 0, -2}}, Screen{"goal-under-gas-phone", 915, 412, {8, 0, -2}}}) {
    SCOPED_TRACE(sc.name);
    Picture img;
    ASSERT_TRUE(take({.name = sc.name,
                      .width = sc.width,
                      .height = sc.height,
                      .press = {"HelpOK"},
                      .settleFrames = 20,
                      .goalAt = sc.goal},
                     img));
    // The strip left of the pedal (its left edge 172 from the right, bottom 32 to 292).
    int green = 0;
    for (float x = 1280 - 172 - 110; x < 1280 - 172; x += 2)
      for (float y = 32; y < 292; y += 2) {
        const unsigned char* px = img.atCanvas({x, y}, {1, 0});
        Color c = kit::colors::Green;
        if (std::abs(px[0] - c.r * 255) < 14 && std::abs(px[1] - c.g * 255) < 14 && std::abs(px[2] - c.b * 255) < 14)
          ++green;
      }
    EXPECT_GT(green, 40) << "the marker's arrow beside the pedal";
  }
}

}  // namespace
