// Procedural textures and meshes, which everything drawn is made of.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/gpu.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/render/texture_gen.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/scenes/prefabs/site_patterns.h"

using namespace eng;

namespace {

// Mean brightness difference between columns x and x+1 (wrapping), or rows when `rows`.
float stepDifference(const std::vector<uint8_t>& px, int n, int at, bool rows) {
  float sum = 0;
  for (int i = 0; i < n; ++i) {
    int a = rows ? (at * n + i) : (i * n + at), b = rows ? (((at + 1) % n) * n + i) : (i * n + (at + 1) % n);
    for (int k = 0; k < 3; ++k) sum += std::fabs(float(px[size_t(a) * 4 + size_t(k)]) - float(px[size_t(b) * 4 + size_t(k)]));
  }
  return sum / float(n * 3);
}

TEST(ProceduralTextures, SurfacesVaryAndTileWithoutASeam) {
  constexpr int n = 128;
  // The engine's surfaces and the game's surface patterns.
  std::vector<std::function<std::vector<uint8_t>()>> surfaces;
  for (int k = 0; k < int(TextureKind::SoftCircle); ++k)
    surfaces.push_back([k] { return generateTexture(TextureKind(k), n); });
  for (const TexturePattern* p : {&patterns::BayMarkings, &patterns::HazardStripes})
    surfaces.push_back([p] { return generateTexture(*p, n); });
  for (size_t k = 0; k < surfaces.size(); ++k) {
    SCOPED_TRACE(k);
    std::vector<uint8_t> px = surfaces[k]();
    ASSERT_EQ(px.size(), size_t(n * n * 4));
    double mean = 0, var = 0;
    for (size_t i = 0; i < px.size(); i += 4) mean += px[i + 1];
    mean /= n * n;
    for (size_t i = 0; i < px.size(); i += 4) var += (px[i + 1] - mean) * (px[i + 1] - mean);
    EXPECT_GT(std::sqrt(var / (n * n)), 4.0) << "too flat to read as a surface";
    for (bool rows : {false, true}) {
      float inner = 0;
      for (int x = 0; x < n - 1; ++x) inner += stepDifference(px, n, x, rows);
      inner /= float(n - 1);
      // Across the tile edge the texture changes no more than between any two neighbours.
      EXPECT_LT(stepDifference(px, n, n - 1, rows), inner * 1.6f + 2) << (rows ? "rows" : "columns");
    }
    EXPECT_EQ(px, surfaces[k]()) << "the same every run";
  }
}

TEST(ProceduralTextures, GroundVariesAcrossATileNotOnlyPixelToPixel) {
  // The mean brightness of 16 x 16 pixel blocks: a surface that is one even tone with fine noise
  // on it shows its repeat across a site; patches, tracks and puddles spread these apart.
  constexpr int n = 128, block = 16;
  // The least spread (the blocks' standard deviation over their mean) each must show.
  const std::pair<TextureKind, double> cases[] = {
      {TextureKind::Grass, 0.065}, {TextureKind::Dirt, 0.09}, {TextureKind::Gravel, 0.045}, {TextureKind::Sand, 0.018}};
  for (auto [kind, least] : cases) {
    SCOPED_TRACE(int(kind));
    std::vector<uint8_t> px = generateTexture(kind, n);
    std::vector<double> means;
    for (int by = 0; by < n; by += block)
      for (int bx = 0; bx < n; bx += block) {
        double sum = 0;
        for (int y = by; y < by + block; ++y)
          for (int x = bx; x < bx + block; ++x)
            for (int k = 0; k < 3; ++k) sum += px[size_t(y * n + x) * 4 + size_t(k)];
        means.push_back(sum / (block * block * 3));
      }
    double mean = 0, var = 0;
    for (double m : means) mean += m / double(means.size());
    for (double m : means) var += (m - mean) * (m - mean) / double(means.size());
    EXPECT_GT(std::sqrt(var) / mean, least);
  }
}

TEST(ProceduralTextures, ARoadHasKerbsAnEdgeLineAlongItAndADashedCentre) {
  constexpr int n = 128;
  std::vector<uint8_t> px = generateTexture(TextureKind::RoadMarkings, n);
  auto at = [&](int x, int y) { return px[size_t(y * n + x) * 4 + 1]; };
  // Per column: its darkest pixel (a line that runs the tile's whole length stays light) and
  // its mean.
  auto darkest = [&](int x) {
    int d = 255;
    for (int y = 0; y < n; ++y) d = std::min(d, int(at(x, y)));
    return d;
  };
  auto mean = [&](int x) {
    double m = 0;
    for (int y = 0; y < n; ++y) m += at(x, y);
    return m / n;
  };
  const double lane = mean(n / 4);
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    auto col = [&](float across) { return side ? n - int(across * n) : int(across * n); };
    EXPECT_GT(mean(col(0.01f)), lane * 1.8) << "kerb stones, lighter than the asphalt";
    EXPECT_LT(mean(col(0.032f)), lane) << "a grimy gutter inside the kerb";
    EXPECT_GT(darkest(col(0.0625f)), lane * 1.8) << "a solid edge line";
  }
  EXPECT_GT(mean(n / 2), lane * 1.8) << "the centre line";
  EXPECT_LT(darkest(n / 2), lane * 1.3) << "dashed, asphalt between the dashes";
}

TEST(ProceduralTextures, SpritesAreOpaqueInsideAndClearAtTheCorners) {
  for (std::vector<uint8_t> px : {generateTexture(TextureKind::SoftCircle, 64), generateTexture(patterns::Star, 64)}) {
    auto alpha = [&](int x, int y) { return px[size_t(y * 64 + x) * 4 + 3]; };
    EXPECT_GT(alpha(32, 32), 200);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(63, 63), 0);
  }
  // The star's top point is up: inside above the centre, clear between the two top points.
  std::vector<uint8_t> star = generateTexture(patterns::Star, 64);
  EXPECT_GT(star[size_t(58 * 64 + 32) * 4 + 3], 128);
  EXPECT_EQ(star[size_t(58 * 64 + 16) * 4 + 3], 0);
}

// A GL ES 3.0 context on SDL's offscreen driver (no display needed), closed with the fixture.
class OffscreenGl : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_ = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) GTEST_SKIP() << "no offscreen GL ES 3.0 context: " << SDL_GetError();
    gpu::contextCreated();
  }
  void TearDown() override {
    gpu::contextDestroyed();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  // Level 0 of the texture `name` as the GPU holds it, read through a framebuffer.
  static std::vector<uint8_t> readBack(uint32_t name, int w, int h) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return px;
  }
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// The UI's first frame draws pictures and text with one program, so a first launch compiles one;
// what it draws is what the pictures', plain colour's and text's own programs draw once the
// warm-up has built them.
TEST_F(OffscreenGl, TheUisFirstFrameBuildsOneProgramAndDrawsAsTheLaterOnesDo) {
  auto gradient = std::make_shared<Texture>(2, 8, TextureFormat::RGBA8, [] {
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 2; ++x) px.insert(px.end(), {uint8_t(30 * y), uint8_t(200 - 20 * y), 90, 255});
    return px;
  }());
  DrawList list;
  std::vector<Vec2> square = fillPolygon(FillMethod::Horizontal, 1);
  addShape(list, whiteTexture().get(), {0, 0, 64, 64}, {0, 0, 1, 1}, square, Color(0.2f, 0.3f, 0.8f, 1), 0);
  addShape(list, gradient.get(), {4, 34, 56, 26}, {0.25f, 0.0625f, 0.5f, 0.875f}, square, Color::white(), 9);
  addShape(list, whiteTexture().get(), {40, 4, 20, 24}, {0, 0, 1, 1}, square, Color(1, 0.8f, 0, 0.6f), 6);
  addText(list, "Wg", 30, {2, 2, 36, 30}, TextAlign::Left, Color::white(), false, 2, Color::black());
  addText(list, "k", 26, {38, 32, 24, 30}, TextAlign::Left, Color(1, 0.9f, 0.2f, 1));
  auto draw = [&] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawUi(list, 64, 64);
    std::vector<uint8_t> px(64 * 64 * 4);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  LogCapture log;
  std::vector<uint8_t> first = draw();
  auto compiled = [&] {
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.text.find("compiled and linked") != std::string::npos;
    return n;
  };
  EXPECT_EQ(compiled(), 1);
  gl::releaseCompiler();  // as the second frame does: the later programs take the compiler up again
  for (int step = 0; warmUpUiDraw(step); ++step) {
  }
  std::vector<uint8_t> later = draw();
  EXPECT_EQ(compiled(), 5);  // the pictures', plain colour's, opaque fill's and text's programs besides
  int differing = 0, textLike = 0;
  for (size_t i = 0; i < first.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) differing += std::abs(int(first[i + c]) - int(later[i + c])) > 2;
    textLike += later[i] > 200 && later[i + 1] > 200 && later[i + 2] > 200;  // the white of "Wg"
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(textLike, 40);
}

// A plain rounded rectangle as one blended quad, the way every picture is drawn.
void blendedRect(DrawList& list, Rect s, Color c, float radius) {
  UiVertex v{};
  v.color = c.rgba8();
  v.shape = {s.width / 2, s.height / 2, std::min(radius, std::min(s.width, s.height) / 2), 0};
  std::vector<UiVertex> quad(4, v);
  Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k) {
    quad[size_t(k)].position = {s.x + corners[k].x * s.width, s.y + corners[k].y * s.height};
    quad[size_t(k)].uv = corners[k];
    quad[size_t(k)].local = {(corners[k].x - 0.5f) * s.width, (corners[k].y - 0.5f) * s.height};
  }
  list.add(whiteTexture().get(), quad, {0, 1, 2, 0, 2, 3});
}

// However the list cuts blending down (opaque insides, translucent shapes folded into the one
// under them, pieces moved to join a command of their kind), the picture is the one that
// drawing every shape as a blended quad in order gives.
TEST_F(OffscreenGl, TheUisCheaperDrawingGivesThePictureOfBlendingEveryShapeInOrder) {
  struct Shape {
    Rect rect;
    Color color;
    float radius;
    const char* text = nullptr;  // a caption drawn over the rectangle instead
    bool clipped = false;        // drawn clipped to the left half of the screen
  };
  const Color yellow(1, 0.76f, 0.1f, 1), dark(0.14f, 0.18f, 0.23f, 1), white = Color::white();
  struct Case {
    const char* name;
    std::vector<Shape> shapes;
  };
  const std::vector<Case> cases = {
      {"a button: lip, face, gloss, glow over the gloss, ribs",
       {{{3.3f, 5.6f, 40.2f, 30.7f}, yellow * 0.62f + Color(0, 0, 0, 0.38f), 9},
        {{3.3f, 8.1f, 40.2f, 28.2f}, yellow, 9},
        {{6.1f, 22.5f, 34.6f, 11.8f}, white.withAlpha(0.16f), 7.2f},
        {{5.2f, 10, 36.4f, 24.3f}, white.withAlpha(0.3f), 8},
        {{8, 12.4f, 30, 3.1f}, dark.withAlpha(0.26f), 1.5f},
        {{8, 17.2f, 30, 3.1f}, dark.withAlpha(0.26f), 1.5f}}},
      {"translucent shapes across an opaque one's edge and corner, and on each other",
       {{{10.5f, 10.5f, 30, 30}, dark, 12},
        {{30.2f, 20.7f, 25, 12}, yellow.withAlpha(0.5f), 3},
        {{11, 31.5f, 8.4f, 8.4f}, white.withAlpha(0.4f), 0},
        {{32, 22, 8, 6}, Color(1, 0, 0, 0.5f), 1},
        {{10.5f, 23, 6, 5}, white.withAlpha(0.5f), 0}}},
      {"captions between opaque shapes, some overlapping the next",
       {{{2, 40, 28, 20}, dark, 6},
        {{0, 0, 0, 0}, white, 0, "Go"},
        {{20.6f, 44.3f, 30, 16}, yellow, 5},
        {{40, 2, 20, 20}, dark, 4},
        {{0, 0, 0, 0}, white, 0, "k"}}},
      {"opaque shapes over an opaque one's top, bottom, left and right, and one wholly over another",
       {{{4.5f, 4.5f, 55, 55}, dark, 3},
        {{2, 40.3f, 60, 30}, yellow, 0},
        {{2, -10, 60, 20.6f}, Color(0.8f, 0.2f, 0.1f, 1), 2},
        {{-5, 2, 15.2f, 60}, white, 0},
        {{53.7f, 2, 20, 60}, yellow, 4},
        {{20, 20, 10, 10}, white, 2},
        {{18.5f, 18.5f, 14, 14}, dark, 3}}},
      {"an opaque shape half clipped, a translucent one on its hidden half",
       {{{20.5f, 10, 30, 40}, dark, 8, nullptr, true}, {{26, 16, 20, 28}, yellow.withAlpha(0.5f), 4}}},
      {"small and square shapes at whole and half pixels",
       {{{4, 4, 2, 2}, yellow, 1},
        {{8.5f, 4.5f, 3, 3}, dark, 0},
        {{14, 4, 20, 12}, yellow, 0},
        {{36.5f, 4.5f, 20, 12}, dark, 0},
        {{38, 6, 16, 8}, white.withAlpha(0.2f), 0}}},
  };
  for (int step = 0; warmUpUiDraw(step); ++step) {
  }
  Rect textBox{4, 42, 24, 16};
  auto picture = [&](const Case& c, bool reference) {
    DrawList list;
    for (const Shape& s : c.shapes) {
      if (s.clipped) list.pushClip({0, 0, 32, 64});
      if (s.text)
        addText(list, s.text, 14, textBox, TextAlign::Left, s.color, false, 1, Color::black());
      else if (reference)
        blendedRect(list, s.rect, s.color, s.radius);
      else
        addShape(list, whiteTexture().get(), s.rect, {0, 0, 1, 1}, fillPolygon(FillMethod::None, 1), s.color, s.radius);
      if (s.clipped) list.popClip();
      textBox.x += 30;
    }
    textBox.x = 4;
    glClearColor(0.3f, 0.5f, 0.7f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawUi(list, 64, 64);
    std::vector<uint8_t> px(64 * 64 * 4);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> want = picture(c, true), got = picture(c, false);
    int differing = 0, worst = 0;
    for (size_t i = 0; i < want.size(); ++i) {
      int d = std::abs(int(want[i]) - int(got[i]));
      differing += d > 2;
      worst = std::max(worst, d);
    }
    EXPECT_EQ(differing, 0) << "the worst channel is off by " << worst;
  }
}

// A made texture lets its pixels go once the GPU has them, and a new context (a phone's app
// coming back) gets the same pixels again.
TEST_F(OffscreenGl, AMadeTextureLetsItsPixelsGoOnceUploadedAndMakesThemAgainForANewContext) {
  constexpr int n = 32;
  const std::vector<uint8_t> want = generateTexture(TextureKind::Gravel, n);
  Texture t(n, n, TextureFormat::RGBA8, [] { return generateTexture(TextureKind::Gravel, n); });
  t.prepare();
  uint32_t first = t.gpuName();
  ASSERT_NE(first, 0u);
  EXPECT_EQ(readBack(first, n, n), want);
  EXPECT_FALSE(t.ready()) << "the pixels were let go after the upload";

  gpu::contextDestroyed();  // the same GL context, taken for a new one: everything is uploaded anew
  gpu::contextCreated();
  uint32_t again = t.gpuName();
  ASSERT_NE(again, 0u);
  EXPECT_EQ(readBack(again, n, n), want);
  EXPECT_EQ(t.pixels(), want) << "read after the upload: made again";
}

// With its top level dropped (the software tier), a repeating surface reaches the GPU at half
// its size, each texel the mean of four, and at full size again once the tier changes back; a
// sprite keeps its size throughout.
TEST_F(OffscreenGl, SurfacesGoToTheGpuAtHalfSizeWhileTheirTopLevelIsDroppedAndSpritesKeepTheirs) {
  constexpr int n = 128;
  const std::vector<uint8_t> full = generateTexture(TextureKind::Gravel, n);
  std::vector<uint8_t> half(size_t(n / 2) * size_t(n / 2) * 4);
  for (int y = 0; y < n / 2; ++y)
    for (int x = 0; x < n / 2; ++x)
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int dx, int dy) {
          return int(full[(size_t(2 * y + dy) * n + size_t(2 * x + dx)) * 4 + size_t(c)]);
        };
        half[(size_t(y) * (n / 2) + size_t(x)) * 4 + size_t(c)] =
            uint8_t((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
      }
  Texture surface(n, n, TextureFormat::RGBA8, [] { return generateTexture(TextureKind::Gravel, n); });
  Texture sprite(n, n, TextureFormat::RGBA8, full);
  sprite.repeat = false;
  struct Case {
    int dropped;
    const std::vector<uint8_t>& surfaceOnGpu;
    int surfaceSize;
  };
  for (const Case& c : {Case{1, half, n / 2}, Case{0, full, n}, Case{1, half, n / 2}}) {
    Texture::setSurfaceLevelsDropped(c.dropped);
    EXPECT_FALSE(surface.onGpu()) << "uploaded again after the change to " << c.dropped;
    EXPECT_EQ(readBack(surface.gpuName(), c.surfaceSize, c.surfaceSize), c.surfaceOnGpu) << c.dropped;
    EXPECT_EQ(readBack(sprite.gpuName(), n, n), full) << c.dropped;
  }
  Texture::setSurfaceLevelsDropped(0);
}

// Near, a ball is drawn with all its triangles; farther, where they would be a few pixels each,
// with its coarse version's, and farther still with the coarsest; a box has no coarse version.
TEST_F(OffscreenGl, RoundMeshesFarFromTheCameraAreDrawnWithFewerTriangles) {
  Screen::setSize(64, 64);
  World world;
  GameObject *ball = nullptr, *crate = nullptr;
  world.registerScene("T", [&] {
    GameObject::create("Cam")->addComponent<Camera>();
    ball = GameObject::create("Ball");
    ball->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Sphere), makeMaterial(Color::white()));
    crate = GameObject::create("Crate");
    crate->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Box), makeMaterial(Color::white()));
  });
  world.loadSceneNow("T");
  Renderer& renderer = world.module<Renderer>();
  auto trianglesAt = [&](GameObject* shown, float z) {
    ball->setActive(shown == ball);
    crate->setActive(shown == crate);
    shown->transform().setPosition({0, 0, z});
    world.frame(1.0f / 60);
    return renderer.stats().triangles;
  };
  trianglesAt(ball, 3);  // the first frame with a context only meets the GPU
  const int box = int(sharedPrimitive(Primitive::Box)->indices.size() / 3);
  const int sphere = int(sharedPrimitive(Primitive::Sphere)->indices.size() / 3);
  const Mesh& coarse = *sharedPrimitive(Primitive::Sphere)->coarse;
  const int coarser = int(coarse.indices.size() / 3), coarsest = int(coarse.coarse->indices.size() / 3);
  const int farthest = int(coarse.coarse->coarse->indices.size() / 3);
  ASSERT_LT(coarser * 3, sphere);
  ASSERT_LT(coarsest * 2, coarser);
  ASSERT_LT(farthest * 2, coarsest);
  // The ball's radius is 0.87 m (around its unit cube).
  EXPECT_EQ(trianglesAt(ball, 3), sphere);
  EXPECT_EQ(trianglesAt(ball, 20), coarser);
  EXPECT_EQ(trianglesAt(ball, 80), coarsest);
  EXPECT_EQ(trianglesAt(ball, 200), farthest);
  EXPECT_EQ(trianglesAt(crate, 3), box);
  EXPECT_EQ(trianglesAt(crate, 80), box);
}

// The software tier leaves out a mesh a couple of pixels across, and a part marked as detail
// while it is a few pixels across; every other tier draws them all, however far.
TEST_F(OffscreenGl, TheSoftwareTierLeavesOutWhatIsTooSmallOnScreenAndDetailsSooner) {
  World world;
  Screen::setSize(1280, 720);
  GameObject* crate = nullptr;
  world.registerScene("T", [&] {
    GameObject::create("Cam")->addComponent<Camera>();
    crate = GameObject::create("Crate");
    crate->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Box), makeMaterial(Color::white()));
  });
  world.loadSceneNow("T");
  Renderer& renderer = world.module<Renderer>();
  world.frame(1.0f / 60);  // the first frame with a context only meets the GPU
  // The crate's bounding radius is 0.87 m. On Software the 3D view is 432 pixels high, so it
  // spans about 324 / distance pixels of radius: 8 at 40 m, 3.2 at 100 m, 1.6 at 200 m.
  struct Case {
    GraphicsQuality quality;
    bool detail;
    float distance;
    bool drawn;
  };
  for (Case c : {Case{GraphicsQuality::Software, false, 100, true}, Case{GraphicsQuality::Software, false, 200, false},
                 Case{GraphicsQuality::Software, true, 40, true}, Case{GraphicsQuality::Software, true, 100, false},
                 Case{GraphicsQuality::High, false, 200, true}, Case{GraphicsQuality::High, true, 200, true},
                 Case{GraphicsQuality::Low, true, 200, true}}) {
    SCOPED_TRACE(std::string(qualityName(c.quality)) + (c.detail ? " detail at " : " at ") +
                 std::to_string(c.distance));
    renderer.setQuality(c.quality);
    crate->getComponent<MeshRenderer>()->detail = c.detail;
    crate->transform().setPosition({0, 0, c.distance});
    world.frame(1.0f / 60);
    EXPECT_EQ(renderer.stats().instances, c.drawn ? 1 : 0);
  }
}

// A rounded box's coarse version only bevels its edges flat: the software tier draws it from a
// couple of radii on, where High keeps the rounded one.
TEST_F(OffscreenGl, TheSoftwareTierBevelsRoundedBoxesFlatNearerThanHigh) {
  World world;
  GameObject* cab = nullptr;
  world.registerScene("T", [&] {
    GameObject::create("Cam")->addComponent<Camera>();
    cab = GameObject::create("Cab");
    cab->addComponent<MeshRenderer>(sharedPrimitive(Primitive::RoundedBox), makeMaterial(Color::white()));
  });
  world.loadSceneNow("T");
  Renderer& renderer = world.module<Renderer>();
  world.frame(1.0f / 60);
  const Mesh& rounded = *sharedPrimitive(Primitive::RoundedBox);
  const int fine = int(rounded.indices.size() / 3), flat = int(rounded.coarse->indices.size() / 3);
  ASSERT_LT(flat * 4, fine);
  auto trianglesAt = [&](GraphicsQuality q, float z) {
    renderer.setQuality(q);
    cab->transform().setPosition({0, 0, z});
    world.frame(1.0f / 60);
    return renderer.stats().triangles;
  };
  // Its radius is 0.87 m: 1.1 radii at 1 m, 4.6 at 4 m, 23 at 20 m.
  EXPECT_EQ(trianglesAt(GraphicsQuality::Software, 1), fine);
  EXPECT_EQ(trianglesAt(GraphicsQuality::Software, 4), flat);
  EXPECT_EQ(trianglesAt(GraphicsQuality::High, 4), fine);
  EXPECT_EQ(trianglesAt(GraphicsQuality::High, 20), flat);
}

// See-through meshes are blended farthest first; neighbours in that order of one mesh share a
// draw (its instances blend in the same order), and a mesh between them in depth splits it.
TEST_F(OffscreenGl, SeeThroughMeshesShareADrawOnlyWhereTheirBackToFrontOrderAllows) {
  World world;
  std::vector<GameObject*> panes;
  world.registerScene("T", [&] {
    GameObject::create("Cam")->addComponent<Camera>();
    // Red farthest, then a ball, then green and blue nearest, all half see-through.
    struct Pane {
      Primitive shape;
      float z;
      Color color;
    };
    for (Pane p : {Pane{Primitive::Box, 14, Color(1, 0, 0, 0.5f)}, Pane{Primitive::Sphere, 11, Color(1, 1, 0, 0.5f)},
                   Pane{Primitive::Box, 8, Color(0, 1, 0, 0.5f)}, Pane{Primitive::Box, 5, Color(0, 0, 1, 0.5f)}}) {
      GameObject* o = GameObject::create("Pane");
      o->transform().setPosition({0, 0, p.z});
      o->addComponent<MeshRenderer>(sharedPrimitive(p.shape), makeMaterial(p.color));
      panes.push_back(o);
    }
  });
  world.loadSceneNow("T");
  Renderer& renderer = world.module<Renderer>();
  renderer.keepDrawn = true;
  world.frame(1.0f / 60);  // the first frame with a context only meets the GPU
  // Each run's colours as letters, farthest first: r, y(ellow), g, b.
  auto runs = [&] {
    world.frame(1.0f / 60);
    std::vector<std::string> out;
    for (const Renderer::DrawnRun& run : renderer.drawn()) {
      std::string colours;
      for (size_t i = 0; i < run.instances.size(); i += Renderer::DrawnRun::kInstanceFloats) {
        const float* c = &run.instances[i + 12];
        colours += c[0] > 0.5f ? (c[1] > 0.5f ? 'y' : 'r') : c[1] > 0.5f ? 'g' : 'b';
      }
      out.push_back(colours);
    }
    return out;
  };
  EXPECT_EQ(runs(), (std::vector<std::string>{"r", "y", "gb"}));
  panes[1]->setActive(false);  // nothing between the boxes now
  EXPECT_EQ(runs(), (std::vector<std::string>{"rgb"}));
}

TEST(Primitives, FitTheUnitCubeFaceOutwardAndHaveUnitNormals) {
  for (Primitive p : {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::RoundedBox, Primitive::Wedge,
                      Primitive::Plane, Primitive::Quad}) {
    SCOPED_TRACE(int(p));
    Mesh m = makePrimitive(p);
    ASSERT_FALSE(m.indices.empty());
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(m.boundsMin()[k], -0.5f - 1e-5f);
      EXPECT_LE(m.boundsMax()[k], 0.5f + 1e-5f);
    }
    for (const Vertex& v : m.vertices) EXPECT_NEAR(v.normal.length(), 1, 1e-4);
    // Winding: each triangle's face normal agrees with its vertex normals (the renderer culls
    // by winding, so a flipped face would vanish).
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
      Vec3 face = cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
    }
  }
  EXPECT_EQ(sharedPrimitive(Primitive::Box), sharedPrimitive(Primitive::Box));
  Mesh box = makePrimitive(Primitive::Box);
  EXPECT_EQ(box.boundsMin(), (Vec3{-0.5f, -0.5f, -0.5f}));
  EXPECT_NEAR(box.boundsRadius(), std::sqrt(3.0f) / 2, 1e-5);
}

}  // namespace
