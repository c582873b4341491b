// Frames per second of a 2,000-object yard at 1280 x 720 through the engine (world frame: scene
// walk, culling, batching, instance upload, draw), against the same meshes drawn bare: the same
// lit shader and textures, instances uploaded once, one instanced draw per mesh and texture
// (what the engine drew after culling, see bare_draw.h).
// Runs on SDL's offscreen driver.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bare_draw.h"
#include "bench/gl_surface.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_gen.h"

namespace {

// The grid is 50 wide, so this count sets only the number of rows: 2,000 gives 40, and more would
// push the yard further away from the camera.
constexpr int kObjects = 2000;

// Needed before a World is built or GL is called; on false, the callers mark the benchmark as
// skipped and return.
bool context() { return bench::useSurface(bench::Surface::Offscreen); }

struct Shape {
  eng::Primitive mesh;
  eng::TextureKind texture;
};
// The yard picks entries by i % 4, so a fifth shape here stays unused until that divisor changes
// too.
constexpr Shape kShapes[] = {{eng::Primitive::Box, eng::TextureKind::Concrete},
                             {eng::Primitive::Cylinder, eng::TextureKind::RoadMarkings},
                             {eng::Primitive::RoundedBox, eng::TextureKind::Dirt},
                             {eng::Primitive::Sphere, eng::TextureKind::Gravel}};

// 2,000 shapes on a 50 x 40 grid, all in the camera's view, over a ground plane.
void buildYard(bool shadows) {
  using namespace eng;
  GameObject* cam = GameObject::create("Cam");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 45, -75});
  // Aims down at (0, 0, 15), close to the middle of the grid, which spans x -54 to 53.8 and z -30
  // to 55.8.
  cam->transform().setRotation(Quat::lookRotation(Vec3{0, 0, 15} - Vec3{0, 45, -75}));
  // The farthest object centres are about 148 from the camera, well inside this.
  cam->addComponent<Camera>()->farClip = 400;
  GameObject* sun = GameObject::create("Sun");
  sun->transform().setEulerAngles({50, 30, 0});
  sun->addComponent<Light>()->shadows = shadows;
  World::current().module<Renderer>().settings.shadowDistance = 140;
  GameObject* ground = GameObject::create("Ground");
  ground->transform().setLocalScale({200, 1, 200});
  ground->addComponent<MeshRenderer>(sharedPrimitive(Primitive::Plane),
                                     makeMaterial(Color::white(), sharedTexture(TextureKind::Asphalt), {50, 50}));
  std::vector<std::shared_ptr<Material>> mats;
  // One material per shape, in the order of kShapes, so the same index picks a mesh and its
  // texture.
  for (const Shape& s : kShapes) mats.push_back(makeMaterial(Color::white(), sharedTexture(s.texture)));
  for (int i = 0; i < kObjects; ++i) {
    // Object 1234 gets gx 34 and gz 24, so it stands at x 20.8, z 22.8, with shape 2 and a yaw of
    // 298 degrees.
    int gx = i % 50, gz = i / 50;
    GameObject* o = GameObject::create("Thing");
    o->transform().setPosition({float(gx) * 2.2f - 54, 0.6f, float(gz) * 2.2f - 30});
    o->transform().setEulerAngles({0, float(i * 37 % 360), 0});
    o->transform().setLocalScale({1.2f, 1.2f, 1.2f});
    auto* r = o->addComponent<MeshRenderer>(sharedPrimitive(kShapes[i % 4].mesh), mats[size_t(i % 4)]);
    // Red takes 0.6, 0.8 or 1.0 by column and green one of four steps from 0.6 to 1.0 by row, so
    // neighbours differ in tint.
    r->material().color = Color(0.6f + 0.4f * float(gx % 3) / 2, 0.6f + 0.4f * float(gz % 4) / 3, 0.7f);
  }
}

void engineFrames(benchmark::State& state, bool shadows) {
  if (!context()) {
    state.SkipWithError("no GL ES 3.0 context");
    return;
  }
  eng::World world;
  world.registerScene("Yard", [&] { buildYard(shadows); });
  world.loadSceneNow("Yard");
  // One frame before the loop keeps the first frame's one-off work out of the timing.
  world.frame(1.0f / 60);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world.frame(1.0f / 60);
    // Waits until the GPU has finished; without it the loop would time little more than handing
    // over the commands.
    glFinish();
  }
  // The rate divides by elapsed time: 600 iterations in 3 s read as 200.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawn"] = world.module<eng::Renderer>().stats().instances;
  state.counters["draws"] = world.module<eng::Renderer>().stats().drawCalls;
}

void BM_BareInstanced2000(benchmark::State& state) {
  using namespace eng;
  if (!context()) {
    state.SkipWithError("no GL ES 3.0 context");
    return;
  }
  // The same instances the engine streams, built once.
  World world;
  // Built without shadows, so the fair comparison is BM_Engine2000.
  world.registerScene("Yard", [] { buildYard(false); });
  world.loadSceneNow("Yard");
  // Must be set before the frame below, whose drawn instances BareDraw takes from the renderer.
  world.module<Renderer>().keepDrawn = true;
  world.frame(1.0f / 60);
  bench::BareDraw bare(world.module<Renderer>(), *Camera::main());
  for (auto _ : state) {
    bare.draw();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Engine2000(benchmark::State& state) { engineFrames(state, false); }
void BM_Engine2000Shadows(benchmark::State& state) { engineFrames(state, true); }

}  // namespace

// Wall time counts the wait in glFinish, which CPU time could miss.
BENCHMARK(BM_BareInstanced2000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_Engine2000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_Engine2000Shadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
