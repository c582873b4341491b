// Graphics quality levels, Auto's choice, culling, and the work kept out of a run without a GPU.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/culling.h"
#include "engine/render/particles.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_gen.h"
#include "engine/ui/font.h"

using namespace eng;

namespace {

// Each level is written out and read back, so a level whose name and parser disagree fails here. A
// refused text gives an empty optional, which equals no level.
TEST(GraphicsQuality, NamesReadBackInAnyCaseAndOthersAreRefused) {
  for (GraphicsQuality q : {GraphicsQuality::Auto, GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High,
                            GraphicsQuality::Software})
    EXPECT_EQ(parseQuality(qualityName(q)), q);
  EXPECT_EQ(parseQuality("software"), GraphicsQuality::Software);
  EXPECT_EQ(parseQuality("low"), GraphicsQuality::Low);
  EXPECT_EQ(parseQuality("HIGH"), GraphicsQuality::High);
  // The whole text has to match: a trailing space is not trimmed, a number is not taken as an
  // index, and empty text does not fall back to a level.
  for (const char* bad : {"", "Ultra", "Low ", "2"}) EXPECT_FALSE(parseQuality(bad).has_value()) << bad;
}

// High is held against default-constructed settings, not fixed numbers, so changing a default
// without changing High, or the reverse, fails here.
TEST(GraphicsQuality, HighIsTodaysPictureAndEachStepDownCostsLess) {
  RenderSettings high;
  applyQuality(GraphicsQuality::High, high);
  RenderSettings defaults;
  EXPECT_EQ(high.msaaSamples, defaults.msaaSamples);
  EXPECT_EQ(high.shadowMapSize, defaults.shadowMapSize);
  EXPECT_EQ(high.shadowTaps, defaults.shadowTaps);
  EXPECT_EQ(high.renderScale, defaults.renderScale);
  EXPECT_EQ(high.shadowDistance, defaults.shadowDistance);
  EXPECT_EQ(high.fogEnd, defaults.fogEnd);
  EXPECT_EQ(high.particleShare, defaults.particleShare);

  RenderSettings medium, low;
  applyQuality(GraphicsQuality::Medium, medium);
  applyQuality(GraphicsQuality::Low, low);
  // Neighbouring levels are compared, so Low against High follows from the two steps. The strict
  // checks are the costs every step must cut; the others may stay equal between two levels but
  // never rise on the way down.
  for (auto [cheaper, dearer] : {std::pair{low, medium}, std::pair{medium, high}}) {
    EXPECT_LT(cheaper.msaaSamples, dearer.msaaSamples);
    EXPECT_LE(cheaper.shadowMapSize, dearer.shadowMapSize);
    EXPECT_LE(cheaper.shadowTaps, dearer.shadowTaps);
    EXPECT_LE(cheaper.renderScale, dearer.renderScale);
    EXPECT_LT(cheaper.shadowDistance, dearer.shadowDistance);
    EXPECT_LT(cheaper.fogEnd, dearer.fogEnd);
    EXPECT_LT(cheaper.particleShare, dearer.particleShare);
  }
  EXPECT_EQ(low.shadowTaps, 1);
  EXPECT_LT(low.renderScale, 1);
  EXPECT_EQ(low.msaaSamples, 0);
  // A size of 0 means no shadow map at all, which is left to the Software level.
  EXPECT_GT(low.shadowMapSize, 0) << "Low still has shadows";
}

// The software tier costs no more than Low anywhere, draws no shadow map, reckons light per
// vertex and coarsens round meshes nearer; every other level keeps per-pixel light and the
// usual distance, so that switching back from it restores them.
TEST(GraphicsQuality, SoftwareDropsTheShadowMapAndLightsPerVertexAndOthersDoNot) {
  RenderSettings low, software;
  applyQuality(GraphicsQuality::Low, low);
  applyQuality(GraphicsQuality::Software, software);
  EXPECT_EQ(software.shadowMapSize, 0);
  EXPECT_TRUE(software.perVertexShading);
  EXPECT_LT(software.coarseBeyondRadii, low.coarseBeyondRadii);
  EXPECT_LE(software.renderScale, low.renderScale);
  EXPECT_LE(software.msaaSamples, low.msaaSamples);
  EXPECT_LE(software.fogEnd, low.fogEnd);
  EXPECT_LE(software.particleShare, low.particleShare);
  for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
    // Starting from Software's settings instead of fresh ones is the point: a level that forgets
    // to write one of these fields would keep Software's value and fail.
    RenderSettings s = software;
    applyQuality(q, s);
    EXPECT_FALSE(s.perVertexShading) << qualityName(q);
    EXPECT_GT(s.shadowMapSize, 0) << qualityName(q);
    EXPECT_EQ(s.coarseBeyondRadii, RenderSettings{}.coarseBeyondRadii) << qualityName(q);
  }
}

TEST(GraphicsQuality, SoftwareRenderersAreKnownByName) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The llvmpipe and Radeon names both contain "LLVM 15.0.6", so that text alone cannot mark a
  // software renderer. SwiftShader also turns up deep inside an ANGLE name, so the match cannot be
  // tied to the start. An empty name counts as hardware.
  for (Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                 Case{"Google SwiftShader", true}, Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)))", true},
                 Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"Adreno (TM) 640", false},
                 Case{"Mali-G78", false}, Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
                 Case{"", false}})
    EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(GraphicsQuality, AGpuIsSlowWhenTheMedianFrameAfterTheFirstOnesIsLong) {
  struct Case {
    float first, then;  // the skipped frames' length, then the measured frames'
    bool slow;
  };
  // The second case opens at 10 frames a second and still passes, because the skipped frames do
  // not count. The last two put the limit between 20 ms (1/50, not slow) and 33 ms (1/30, slow).
  for (Case c : {Case{1 / 60.f, 1 / 60.f, false}, Case{1 / 10.f, 1 / 60.f, false}, Case{1 / 60.f, 1 / 30.f, true},
                 Case{1 / 60.f, 1 / 50.f, false}})
  {
    SlowGpuMeter m;
    for (int i = 0; i < SlowGpuMeter::kSkipFrames; ++i) m.addFrame(c.first);
    // Stops one frame short of a full measurement to show that no verdict comes early; the next
    // frame completes it.
    for (int i = 0; i < SlowGpuMeter::kMeasureFrames - 1; ++i) m.addFrame(c.then);
    EXPECT_FALSE(m.decided());
    m.addFrame(c.then);
    ASSERT_TRUE(m.decided());
    EXPECT_EQ(m.slow(), c.slow) << c.first << " then " << c.then;
    m.addFrame(1.0f);  // decided once for the run
    EXPECT_EQ(m.slow(), c.slow);
  }
  // A few long frames (scene loads) among quick ones do not make it slow.
  SlowGpuMeter m;
  // One frame in five takes 200 ms, so the mean is (0.2 + 4/60) / 5, about 53 ms, which is longer
  // than the slow case above. The median stays at 1/60 and the verdict is not slow.
  for (int i = 0; i < SlowGpuMeter::kSkipFrames + SlowGpuMeter::kMeasureFrames; ++i) m.addFrame(i % 5 == 0 ? 0.2f : 1 / 60.f);
  EXPECT_FALSE(m.slow());
}

TEST(GraphicsQuality, AutoIsHighUntilAGpuIsSeenAndARenderScaleOverridesTheLevel) {
  World world;
  Renderer& r = world.module<Renderer>();
  // No window has named a GPU in this world, so Auto has nothing to judge by. The request stays
  // Auto while the active level is High.
  r.setQuality(GraphicsQuality::Auto);
  EXPECT_EQ(r.activeQuality(), GraphicsQuality::High);
  EXPECT_EQ(r.requestedQuality(), GraphicsQuality::Auto);
  // The second argument replaces the render scale alone; the rest, such as the sample count of 0,
  // still comes from Low.
  r.setQuality(GraphicsQuality::Low, 0.5f);
  EXPECT_EQ(r.activeQuality(), GraphicsQuality::Low);
  EXPECT_EQ(r.settings.renderScale, 0.5f);
  EXPECT_EQ(r.settings.msaaSamples, 0);
  // Setting the level again must drop the earlier 0.5 and not carry it over.
  r.setQuality(GraphicsQuality::Low);
  EXPECT_GT(r.settings.renderScale, 0.5f) << "without an override the level's own scale";
}

TEST(GraphicsQuality, ParticleEffectsEmitTheLevelsShareOfTheirParticles) {
  for (float share : {1.0f, 0.5f}) {
    World world;
    world.module<Renderer>().settings.particleShare = share;
    ParticleEffect* fx = nullptr;
    world.registerScene("T", [&] { fx = GameObject::create("Dust")->addComponent<ParticleEffect>(ParticlePreset::Dust); });
    world.loadSceneNow("T");
    // Sixty frames of 1/60 s make one second, so a rate of 40 gives about 40 particles, or 20 at
    // half share. The long lifetime and high cap keep deaths and the limit out of the count.
    fx->settings.rate = 40;
    fx->settings.lifetime = 10;
    fx->settings.maxParticles = 1000;
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    EXPECT_NEAR(float(fx->particles().size()), 40 * share, 2) << share;
    // Asking for 100 at once runs into the cap: 20 particles at full share, 10 at half.
    fx->settings.maxParticles = 20;
    fx->clear();
    fx->emit(100);
    EXPECT_EQ(int(fx->particles().size()), int(20 * share)) << "the cap shrinks with the share";
  }
}

// ---- culling

// A camera at the origin looking along +z with a 90 degree view, out to 100 m.
Planes view() {
  // With 90 degrees and an aspect of 1 the side planes stand at 45 degrees, so at depth z the view
  // reaches z metres to each side. The cases below rely on this.
  return frustumPlanes(Mat4::perspective(90, 1, 0.3f, 100) * viewMatrixFor({}, Quat::identity()));
}

TEST(Culling, SpheresInsideTheViewAreKeptAndOthersDropped) {
  Planes p = view();
  // The near plane is at 0.3, so a centre at -0.5 lies 0.8 behind it and a radius of 1 still
  // reaches through. At (30, 0, 10) the side plane is 20 / sqrt(2), about 14 m away: out of reach
  // for radius 1, within reach for 20.
  EXPECT_TRUE(sphereVisible(p, {0, 0, 10}, 1));
  EXPECT_TRUE(sphereVisible(p, {0, 0, -0.5f}, 1)) << "touching the near plane";
  EXPECT_FALSE(sphereVisible(p, {0, 0, -5}, 1)) << "behind";
  EXPECT_FALSE(sphereVisible(p, {30, 0, 10}, 1)) << "far to the side";
  EXPECT_TRUE(sphereVisible(p, {30, 0, 10}, 20)) << "big enough to reach in";
  EXPECT_FALSE(sphereVisible(p, {0, 0, 150}, 1)) << "past the far plane";
  // The far limit drops from 100 to 40 m. A sphere at 45 with radius 1 ends at 44, still beyond
  // it.
  Planes nearer = limitFar(p, {}, {0, 0, 1}, 40);
  EXPECT_TRUE(sphereVisible(nearer, {0, 0, 39}, 0.5f));
  EXPECT_FALSE(sphereVisible(nearer, {0, 0, 45}, 1));
}

TEST(Culling, ACasterOutOfViewIsKeptOnlyWhenItsShadowFallsIntoView) {
  // A caster is tested as a sphere swept along the light for up to 100 m, against a view cut off
  // at 40 m.
  Planes p = limitFar(view(), {}, {0, 0, 1}, 40);
  Vec3 down{0, -1, 0}, slanting = Vec3{0, -1, 1}.normalized();
  // High above the view: its shadow falls straight into it.
  EXPECT_TRUE(sweptSphereVisible(p, {0, 40, 20}, 1, down, 100));
  // Behind the camera and high: a slanting sun throws its shadow forwards into view.
  EXPECT_FALSE(sphereVisible(p, {0, 20, -10}, 1));
  // Moving down and forwards equally, the sphere is at (0, 0, 10) after 20 * sqrt(2), about 28 m,
  // right on the view's axis.
  EXPECT_TRUE(sweptSphereVisible(p, {0, 20, -10}, 1, slanting, 100));
  // Far to the side: its shadow falls beside the view whatever its length.
  EXPECT_FALSE(sweptSphereVisible(p, {80, 20, 20}, 1, down, 100));
  // Behind the camera with the sun behind the view: the shadow goes away from it.
  EXPECT_FALSE(sweptSphereVisible(p, {0, 20, -10}, 1, Vec3{0, -1, -1}.normalized(), 100));
}

// ---- no GPU, no work for one

TEST(ProceduralTextures, AreMadeOnlyWhenDrawnOrAskedForAndOncePerKindAndSize) {
  // The same kind and size give the same object, another size a separate one. ready() has to be
  // checked before pixels(), since reading the pixels is what makes them.
  std::shared_ptr<Texture> a = sharedTexture(TextureKind::Sand, 32);
  EXPECT_EQ(a, sharedTexture(TextureKind::Sand, 32));
  EXPECT_NE(a, sharedTexture(TextureKind::Sand, 64));
  EXPECT_FALSE(a->ready()) << "nothing made yet";
  EXPECT_EQ(a->pixels(), generateTexture(TextureKind::Sand, 32)) << "made when read";
  EXPECT_TRUE(a->ready());

  std::shared_ptr<Texture> b = sharedTexture(TextureKind::Gravel, 32);
  b->prepare();  // on a worker
  EXPECT_EQ(b->pixels(), generateTexture(TextureKind::Gravel, 32));
}

TEST(ProceduralTextures, AHeadlessRunOfAWholeSceneMakesNone) {
  World world;
  // The test holds the very texture the slab's material uses, so ready() after the run tells
  // whether anything in those 30 frames made its pixels.
  std::shared_ptr<Texture> t = sharedTexture(TextureKind::Concrete);
  world.registerScene("T", [&] {
    GameObject::create("Cam")->addComponent<Camera>();
    GameObject::create("Slab")->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Box),
                                                          makeMaterial(Color::white(), t));
  });
  world.loadSceneNow("T");
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
  EXPECT_FALSE(t->ready());
}

TEST(FontTest, GlyphsDrawnAheadOnWorkersMatchGlyphsDrawnOnUse) {
  // Two fonts from the same file keep separate atlases, one filled ahead and one as the layout
  // needs glyphs. Equal uv boxes and atlas pixels mean a glyph's place may not depend on which
  // worker finishes first.
  Font ahead(GW_FONT_PATH), onUse(GW_FONT_PATH);
  ASSERT_TRUE(ahead.loaded());
  ahead.bakeAhead(U"Play 12", 3);
  std::vector<GlyphQuad> a = ahead.layout("Play 12", 40, {0, 0, 400, 60}, TextAlign::Left, false);
  std::vector<GlyphQuad> b = onUse.layout("Play 12", 40, {0, 0, 400, 60}, TextAlign::Left, false);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].box, b[i].box);
    EXPECT_EQ(a[i].uv, b[i].uv);
  }
  EXPECT_EQ(ahead.atlas().pixels(), onUse.atlas().pixels());
}

}  // namespace
