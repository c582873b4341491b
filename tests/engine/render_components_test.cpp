// Renderer components in a headless world: they hold data, register while enabled, and the
// renderer does no GL work without a context.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_gen.h"

using namespace eng;

namespace {

TEST(MeshRendererTest, OwnMaterialChangesOnlyThatRenderer) {
  World world;
  MeshRenderer *a = nullptr, *b = nullptr;
  auto shared = makeMaterial(Color::white(), sharedTexture(TextureKind::TrackChain), {1, 4});
  world.registerScene("T", [&] {
    a = GameObject::create("TrackLeft")->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Box), shared);
    b = GameObject::create("TrackRight")->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Box), shared);
  });
  world.loadSceneNow("T");
  a->material().offset.y += 0.25f;  // the left track rolls
  a->material().color = Color::hex(0xff0000);
  EXPECT_FLOAT_EQ(a->sharedMaterial().offset.y, 0.25f);
  EXPECT_FLOAT_EQ(b->sharedMaterial().offset.y, 0);
  EXPECT_EQ(shared->offset.y, 0);
  EXPECT_EQ(b->sharedMaterial().color, Color::white());
  EXPECT_EQ(a->sharedMaterial().texture, shared->texture);  // still the same texture: one batch
  EXPECT_EQ(a->sharedMaterial().tiling.y, 4);
}

TEST(MeshRendererTest, RegistersWhileEnabledAndActiveAndDrawsNothingHeadless) {
  World world;
  MeshRenderer* r = nullptr;
  world.registerScene("T", [&] {
    GameObject::create("Cam")->addComponent<Camera>();
    r = GameObject::create("Box")->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Box), nullptr);
  });
  world.loadSceneNow("T");
  Renderer& ren = world.module<Renderer>();
  world.frame(1.0f / 60);
  EXPECT_EQ(ren.meshRenderers().size(), 1u);
  EXPECT_EQ(ren.stats().drawCalls, 0);  // no context: no GL
  r->setEnabled(false);
  EXPECT_TRUE(ren.meshRenderers().empty());
  r->setEnabled(true);
  r->gameObject().setActive(false);
  EXPECT_TRUE(ren.meshRenderers().empty());
  r->gameObject().setActive(true);
  destroy(&r->gameObject());
  world.frame(1.0f / 60);
  EXPECT_TRUE(ren.meshRenderers().empty());
}

// A machine's blob covers the footprint of the meshes that cast shadows under it (turned with
// the machine, whatever its place), lies on their floor, and moves away from the sun by half
// their height; a mesh that casts no shadow (a glow under it) does not widen it.
TEST(BlobShadowTest, FitsTheCastersFootprintOnTheirFloorAndFallsAwayFromTheSun) {
  World world;
  BlobShadow* blob = nullptr;
  world.registerScene("T", [&] {
    GameObject* machine = GameObject::create("Machine");
    machine->transform().setPosition({10, 3, 5});
    machine->transform().setEulerAngles({0, 90, 0});
    auto part = [&](const char* name, Vec3 at, Vec3 size, bool casts) {
      GameObject* o = GameObject::create(name, machine);
      o->transform().setLocalPosition(at);
      o->transform().setLocalScale(size);
      o->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Box), nullptr)->castShadows = casts;
    };
    part("Body", {0, 1.5f, 0}, {2, 1, 4}, true);
    for (float x : {-0.6f, 0.6f})
      for (float z : {-1.5f, 1.5f}) part("Wheel", {x, 0.4f, z}, {0.8f, 0.8f, 0.8f}, true);
    part("Glow", {0, -1, 0}, {10, 0.1f, 10}, false);
    blob = machine->addComponent<BlobShadow>();
  });
  world.loadSceneNow("T");
  EXPECT_NEAR(blob->halfSize().x, 1, 1e-4f);
  EXPECT_NEAR(blob->halfSize().y, 2, 1e-4f);
  EXPECT_NEAR(blob->height(), 2, 0.2f);
  Vec3 c = blob->centre();
  EXPECT_NEAR(c.x, 0, 1e-4f);
  EXPECT_NEAR(c.z, 0, 1e-4f);
  EXPECT_GT(c.y, 0);
  EXPECT_LT(c.y, 0.2f) << "on the floor of the wheels, not of the glow under them";
  const Transform& t = blob->transform();
  struct Case {
    Vec3 sunDir, worldShift;
  };
  const float s = std::sqrt(0.5f);
  for (Case k : {Case{{0, 1, 0}, {0, 0, 0}}, Case{{s, s, 0}, {-1, 0, 0}}, Case{{0, s, -s}, {0, 0, 1}},
                 Case{{0.995f, 0.0998f, 0}, {-2, 0, 0}}}) {
    Vec3 got = t.transformPoint(blob->patchCentre(k.sunDir)) - t.transformPoint(c);
    EXPECT_NEAR(got.x, k.worldShift.x, 0.02f) << k.sunDir.x << "," << k.sunDir.y << "," << k.sunDir.z;
    EXPECT_NEAR(got.y, k.worldShift.y, 0.02f);
    EXPECT_NEAR(got.z, k.worldShift.z, 0.02f);
  }
}

TEST(CameraTest, ProjectsWithXRightYUpAndZIntoTheScreen) {
  World world;
  Camera* cam = nullptr;
  world.registerScene("T", [&] {
    GameObject* o = GameObject::create("Cam");
    o->transform().setPosition({0, 2, -10});
    cam = o->addComponent<Camera>();
  });
  world.loadSceneNow("T");
  Screen::setSize(1280, 720);
  struct Case {
    Vec3 world;
    float x, y;  // expected screen side: -1 left/below, 0 centre, 1 right/above
  } cases[] = {{{0, 2, 0}, 0, 0}, {{3, 2, 0}, 1, 0}, {{0, 4, 0}, 0, 1}, {{-3, 0, 0}, -1, -1}};
  for (const Case& c : cases) {
    Vec3 s = cam->worldToScreenPoint(c.world);
    auto side = [](float v, float mid) { return std::fabs(v - mid) < 0.5f ? 0.f : v > mid ? 1.f : -1.f; };
    EXPECT_EQ(side(s.x, 640), c.x) << c.world.x << "," << c.world.y;
    EXPECT_EQ(side(s.y, 360), c.y) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.z, 10, 1e-3);
  }
  EXPECT_LT(cam->worldToScreenPoint({0, 2, -20}).z, 0);  // behind
  // A ray through a pixel passes through what projects to that pixel.
  Vec3 p{1.5f, 2.7f, 4};
  Vec3 s = cam->worldToScreenPoint(p);
  Ray ray = cam->screenPointToRay({s.x, s.y});
  Vec3 along = ray.origin + ray.direction * (p - ray.origin).length();
  EXPECT_NEAR((along - p).length(), 0, 1e-3);
  // A camera in the left half of the screen centres on the middle of that half.
  cam->viewport = {0, 0, 0.5f, 1};
  EXPECT_NEAR(cam->worldToScreenPoint({0, 2, 0}).x, 320, 1e-3);
}

TEST(CameraTest, MainIsTheTaggedCameraElseTheLowestDepth) {
  World world;
  Camera *a = nullptr, *b = nullptr;
  world.registerScene("T", [&] {
    a = GameObject::create("Overlay")->addComponent<Camera>();
    a->depth = 2;
    b = GameObject::create("Chase")->addComponent<Camera>();
    b->depth = 1;
  });
  world.loadSceneNow("T");
  EXPECT_EQ(Camera::main(), b);
  a->gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), a);
  a->setEnabled(false);
  EXPECT_EQ(Camera::main(), b);
}

TEST(ParticlesTest, EmitWhilePlayingOnGameTimeAndAgeOut) {
  World world;
  ParticleEffect* fx = nullptr;
  world.registerScene("T", [&] {
    GameObject* o = GameObject::create("Dust");
    fx = o->addComponent<ParticleEffect>(ParticlePreset::Dust);
  });
  world.loadSceneNow("T");
  fx->settings.rate = 30;
  fx->settings.lifetime = 10;
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
  EXPECT_NEAR(int(fx->particles().size()), 30, 2);
  // Particles rise from the emitter and spread.
  float top = 0;
  for (const Particle& p : fx->particles()) top = std::max(top, p.position.y);
  EXPECT_GT(top, 0.1f);
  fx->stop();
  size_t n = fx->particles().size();
  world.timeScale = 0;  // paused: nothing moves, nothing is born or dies
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
  EXPECT_EQ(fx->particles().size(), n);
  world.timeScale = 1;
  for (int i = 0; i < 60 * 14; ++i) world.frame(1.0f / 60);
  EXPECT_TRUE(fx->particles().empty());
  // Hidden with its object: no longer among what the renderer draws.
  fx->gameObject().setActive(false);
  EXPECT_TRUE(world.module<Renderer>().particleEffects().empty());
}

}  // namespace
