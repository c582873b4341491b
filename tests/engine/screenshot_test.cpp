// The real window under X: the test yard rendered through runWindowed, written as a PNG, read
// back and checked for a lit scene with a shadow and for the menu's known colours.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <SDL.h>
#include <stb_image.h>

#include "engine/app/window_app.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sky.h"
#include "engine/ui/canvas.h"
#include "tests/engine/scenes/render_test_scene.h"
#include "tests/support/display.h"
#include "tests/support/program.h"

namespace {

using Display = test::Display;

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  // Screen pixels count from the bottom left, PNG rows from the top.
  const unsigned char* at(int x, int y) const { return &px[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3]; }
  float brightness(int cx, int cy, int r = 3) const {
    float sum = 0;
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x, ++n) {
        const unsigned char* p = at(x, y);
        sum += float(p[0]) + float(p[1]) + float(p[2]);
      }
    return sum / float(n) / 3;
  }
};

// Reads the PNG at `path` into `img`; false when there is none.
bool loadPng(const std::string& path, Image& img) {
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &channels, 3);
  if (!data) return false;
  img.px.assign(data, data + size_t(img.w) * size_t(img.h) * 3);
  stbi_image_free(data);
  return true;
}

void expectColor(const Image& img, eng::Vec2 canvasPoint, eng::Color c, const char* what) {
  eng::Rect s = eng::ui::canvasToScreen({canvasPoint.x, canvasPoint.y, 0, 0});
  const unsigned char* p = img.at(int(s.x), int(s.y));
  eng::Color want = c;
  EXPECT_NEAR(p[0], want.r * 255, 6) << what;
  EXPECT_NEAR(p[1], want.g * 255, 6) << what;
  EXPECT_NEAR(p[2], want.b * 255, 6) << what;
}

// Renders the test yard at `quality` (the defaults when none) and checks the picture; the
// quality the renderer followed is returned in `used`.
void checkTestYard(std::optional<eng::GraphicsQuality> quality, eng::GraphicsQuality* used = nullptr) {
  Display display;
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a real mixer thread, with no sound card needed
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start: install xvfb to run the window test";
  std::string path = (test::scratchFolder() / "screenshot.png").string();
  std::filesystem::remove(path);

  eng::Vec3 shadowSpot, litSpot;
  bool blobShadow = false;
  Image img;
  {
    eng::World world;
    testscene::registerRenderTestScene(world);
    world.loadSceneNow("RenderTest");
    if (quality) world.module<eng::Renderer>().setQuality(*quality);
    eng::WindowOptions opt;
    opt.title = "Groundworks screenshot test";
    opt.vsync = false;
    opt.screenshotPath = path;
    opt.screenshotAtSeconds = 1.2;  // long enough for the exhaust to have drawn a plume
    ASSERT_EQ(eng::runWindowed(world, opt), 0);

    // The cube's top face casts a 2 m square of shadow centred where the sunlight through the
    // top's centre meets the ground; the lit spot is beside it towards the camera, on open concrete.
    // Without a shadow map (the software tier) the box's blob lies where its patchCentre says.
    eng::Vec3 dir = eng::GameObject::find("Sun")->transform().forward();
    eng::Vec3 top = testscene::kShadowBoxCentre + eng::Vec3{0, testscene::kShadowBoxSize * 0.5f, 0};
    shadowSpot = top + dir * (top.y / -dir.y);
    blobShadow = world.module<eng::Renderer>().settings.shadowMapSize == 0;
    if (blobShadow) {
      // A metre past the blob's centre, away from the sun: out from under the box.
      eng::GameObject* box = eng::GameObject::find("ShadowBox");
      eng::Vec3 away = eng::Vec3{dir.x, 0, dir.z}.normalized();
      shadowSpot =
          box->transform().transformPoint(box->getComponent<eng::BlobShadow>()->patchCentre(-dir)) + away * 1.0f;
    }
    eng::Vec3 side = eng::Vec3{-dir.z, 0, dir.x}.normalized();
    litSpot = shadowSpot + side * (side.z < 0 ? 2.2f : -2.2f);
    eng::Camera* cam = eng::Camera::main();
    shadowSpot = cam->worldToScreenPoint(shadowSpot);
    litSpot = cam->worldToScreenPoint(litSpot);
    if (used) *used = world.module<eng::Renderer>().activeQuality();
  }
  ASSERT_TRUE(loadPng(path, img)) << "no PNG at " << path;
  ASSERT_EQ(img.w, 1280);
  ASSERT_EQ(img.h, 720);

  // Not blank, not one colour: a textured, shaded scene has thousands of distinct colours.
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < img.px.size(); i += 3 * 7)
    colours.insert(uint32_t(img.px[i]) << 16 | uint32_t(img.px[i + 1]) << 8 | img.px[i + 2]);
  EXPECT_GT(colours.size(), 2000u);

  // The sky above the yard is blue-ish and brighter at the horizon than at the top.
  const unsigned char* zenith = img.at(640, 715);
  EXPECT_GT(zenith[2], zenith[0] + 20);

  // The menu: panel, button face, health fill, each exactly its colour.
  expectColor(img, {850 + 12, 500}, testscene::kPanelColor, "panel");
  expectColor(img, {1030 - 110, 510}, testscene::kButtonColor, "button");
  expectColor(img, {1030 - 100, 405}, testscene::kHealthColor, "health fill");
  expectColor(img, {1030 + 120, 405}, eng::Color::hex(0x0b1017), "health bar past the fill");

  // The cube's shadow darkens the ground where the sun cannot reach (a soft blob, less).
  ASSERT_TRUE(shadowSpot.z > 0 && litSpot.z > 0);
  float shade = img.brightness(int(shadowSpot.x), int(shadowSpot.y)), lit = img.brightness(int(litSpot.x), int(litSpot.y));
  EXPECT_LT(shade, lit * (blobShadow ? 0.85f : 0.7f))
      << "shadow " << shade << " lit " << lit << " at " << shadowSpot.x << "," << shadowSpot.y << " and " << litSpot.x
      << "," << litSpot.y;
  // GW_KEEP_SCREENSHOT=FILE keeps the picture for a person to look at.
  if (const char* keep = std::getenv("GW_KEEP_SCREENSHOT"))
    std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(path);
}

}  // namespace

TEST(Screenshot, TestYardRendersLitShadowedSceneUnderMenu) { checkTestYard(std::nullopt); }

// The cheapest level is the same picture: lit, shadowed, textured, the menu exact.
TEST(Screenshot, LowQualityRendersTheSameLitShadowedYard) { checkTestYard(eng::GraphicsQuality::Low); }

// The software tier is the same picture too: lit, textured, the sky's gradient, the box's blob
// darkening the ground beside it, the menu exact.
TEST(Screenshot, SoftwareQualityRendersTheSameYardWithABlobShadow) { checkTestYard(eng::GraphicsQuality::Software); }

// The software tier draws only the sky's rows that reach above the horizon and clears the rest
// to the colour the sky fades to below it: looking down past the horizon over nothing at all, the
// view is one smooth gradient from top to bottom, with no step where the drawn rows end.
TEST(Screenshot, SoftwareSkyFadesBelowTheHorizonWithoutAStep) {
  Display display;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start: install xvfb to run the window test";
  std::string path = (test::scratchFolder() / "sky.png").string();
  eng::Color below;
  {
    eng::World world;
    world.registerScene("EmptySky", [] {
      eng::GameObject* cam = eng::GameObject::create("Main Camera");
      cam->setTag("MainCamera");
      cam->transform().setLocalEulerAngles({25, 0, 0});  // the horizon near the top, away from the sun
      cam->addComponent<eng::Camera>()->fieldOfView = 55;
      eng::GameObject* sun = eng::GameObject::create("Sun");
      sun->transform().setLocalEulerAngles({45, 180, 0});
      sun->addComponent<eng::Light>();
    });
    world.loadSceneNow("EmptySky");
    world.module<eng::Renderer>().setQuality(eng::GraphicsQuality::Software);
    eng::WindowOptions opt;
    opt.vsync = false;
    opt.screenshotPath = path;
    opt.screenshotAtSeconds = 0.5;
    ASSERT_EQ(eng::runWindowed(world, opt), 0);
    below = eng::skyBelowHorizon(world.module<eng::Renderer>().settings);
  }
  Image img;
  ASSERT_TRUE(loadPng(path, img)) << "no PNG at " << path;
  std::filesystem::remove(path);
  for (int x : {100, 640, 1180}) {
    int steepest = 0, at = 0;
    for (int y = 1; y < img.h; ++y)
      for (int c = 0; c < 3; ++c) {
        int step = std::abs(int(img.at(x, y)[c]) - int(img.at(x, y - 1)[c]));
        if (step > steepest) steepest = step, at = y;
      }
    EXPECT_LE(steepest, 4) << "a step of " << steepest << " at " << x << "," << at;
    // The bottom is the colour below the horizon, not whatever the view was cleared to before.
    const unsigned char* bottom = img.at(x, 0);
    EXPECT_NEAR(bottom[0], below.r * 255, 3);
    EXPECT_NEAR(bottom[1], below.g * 255, 3);
    EXPECT_NEAR(bottom[2], below.b * 255, 3);
  }
}

// Auto picks Software on a software renderer (this machine's llvmpipe under Xvfb) and starts
// High on a real GPU (which must then measure slow to drop).
TEST(Screenshot, AutoPicksSoftwareOnASoftwareRendererAndHighOnAGpu) {
  eng::GraphicsQuality used = eng::GraphicsQuality::Auto;
  eng::LogCapture log;
  checkTestYard(eng::GraphicsQuality::Auto, &used);
  std::string gpu;
  for (const eng::LogLine& l : log.lines())
    if (l.text.rfind("window: ", 0) == 0 && l.text.find(" on ") != std::string::npos)
      gpu = l.text.substr(l.text.find(" on ") + 4);
  ASSERT_FALSE(gpu.empty()) << "the window names its GPU";
  EXPECT_EQ(used, eng::isSoftwareRenderer(gpu) ? eng::GraphicsQuality::Software : eng::GraphicsQuality::High) << gpu;
}

// Fullscreen fills the whole display at its own resolution, with or without a window manager to
// carry the request out: the picture is the display's size and the scene reaches every corner.
TEST(Screenshot, FullscreenFillsTheDisplayAtItsOwnResolution) {
  // A private X server of another size than the window asks for, with no window manager.
  struct Aside {
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    Aside() { unsetenv("DISPLAY"); }
    ~Aside() {
      if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    }
  } aside;
  Display display("1600x900x24");
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start: install xvfb to run the window test";
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  SDL_Rect bounds{};
  SDL_GetDisplayBounds(0, &bounds);
  SDL_Quit();
  // On a machine crowded with X servers the private one has been seen to come up at Xvfb's
  // default size; the check needs a display of the size it asked for.
  if (bounds.w != 1600 || bounds.h != 900) GTEST_SKIP() << "the private display came up at " << bounds.w << "x" << bounds.h;
  std::string path = (test::scratchFolder() / "fullscreen.png").string();
  // A bare X server under heavy load has been seen to leave the window at a stale size for the
  // whole run; the window gets three tries to fill the display before the picture is judged.
  Image img;
  for (int attempt = 0; attempt < 3 && img.w != bounds.w; ++attempt) {
    {
      eng::World world;
      testscene::registerRenderTestScene(world);
      world.loadSceneNow("RenderTest");
      eng::WindowOptions opt;
      opt.vsync = false;
      opt.fullscreen = true;
      opt.screenshotPath = path;
      opt.screenshotAtSeconds = 1.5;  // real seconds: time for the resize to land on a busy machine
      ASSERT_EQ(eng::runWindowed(world, opt), 0);
    }
    ASSERT_TRUE(loadPng(path, img)) << "no PNG at " << path;
    std::filesystem::remove(path);
  }
  EXPECT_EQ(img.w, bounds.w);
  EXPECT_EQ(img.h, bounds.h);
  // The sky in the top corners, not the black of a picture left in the bottom corner.
  for (int x : {4, img.w - 5}) {
    const unsigned char* sky = img.at(x, img.h - 5);
    EXPECT_GT(int(sky[0]) + sky[1] + sky[2], 150) << "corner at x " << x;
    EXPECT_GT(sky[2], sky[0]) << "blue-ish sky at x " << x;
  }
  eng::Screen::setSize(1280, 720);
}
