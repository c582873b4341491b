// Frames per second of a 2,000-object yard at 1280 x 720 through the engine (world frame: scene
// walk, culling, batching, instance upload, draw), against the same meshes drawn bare: the same
// lit shader and textures, instances uploaded once, one instanced draw per mesh and texture.
// Runs on SDL's offscreen driver when there is no display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstddef>
#include <map>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/gpu.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/shaders.h"
#include "engine/render/texture_gen.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kObjects = 2000;

// One GL ES 3.0 context for the whole run.
bool context() {
  static bool ok = [] {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w || !SDL_GL_CreateContext(w)) return false;
    SDL_GL_SetSwapInterval(0);
    eng::gpu::contextCreated();
    eng::Screen::setSize(kWidth, kHeight);
    return true;
  }();
  return ok;
}

struct Shape {
  eng::Primitive mesh;
  eng::TextureKind texture;
};
constexpr Shape kShapes[] = {{eng::Primitive::Box, eng::TextureKind::Concrete},
                             {eng::Primitive::Cylinder, eng::TextureKind::HazardStripes},
                             {eng::Primitive::RoundedBox, eng::TextureKind::Dirt},
                             {eng::Primitive::Sphere, eng::TextureKind::Gravel}};

// 2,000 shapes on a 50 x 40 grid, all in the camera's view, over a ground plane.
void buildYard(bool shadows) {
  using namespace eng;
  GameObject* cam = GameObject::create("Cam");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 45, -75});
  cam->transform().setRotation(Quat::lookRotation(Vec3{0, 0, 15} - Vec3{0, 45, -75}));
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
  for (const Shape& s : kShapes) mats.push_back(makeMaterial(Color::white(), sharedTexture(s.texture)));
  for (int i = 0; i < kObjects; ++i) {
    int gx = i % 50, gz = i / 50;
    GameObject* o = GameObject::create("Thing");
    o->transform().setPosition({float(gx) * 2.2f - 54, 0.6f, float(gz) * 2.2f - 30});
    o->transform().setEulerAngles({0, float(i * 37 % 360), 0});
    o->transform().setLocalScale({1.2f, 1.2f, 1.2f});
    auto* r = o->addComponent<MeshRenderer>(sharedPrimitive(kShapes[i % 4].mesh), mats[size_t(i % 4)]);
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
  world.frame(1.0f / 60);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world.frame(1.0f / 60);
    glFinish();
  }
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
  world.registerScene("Yard", [] { buildYard(false); });
  world.loadSceneNow("Yard");
  Camera* cam = Camera::main();
  struct Batch {
    Mesh* mesh;
    Texture* tex;
    std::vector<float> data;  // 24 floats an instance
  };
  std::map<std::pair<Mesh*, Texture*>, Batch> batches;
  for (MeshRenderer* r : world.module<Renderer>().meshRenderers()) {
    const Material& m = r->sharedMaterial();
    Batch& b = batches[{r->mesh.get(), m.texture.get()}];
    b.mesh = r->mesh.get(), b.tex = m.texture.get();
    Mat4 w = r->transform().localToWorld();
    for (int row = 0; row < 3; ++row)
      for (int c = 0; c < 4; ++c) b.data.push_back(w.at(row, c));
    b.data.insert(b.data.end(), {m.color.r, m.color.g, m.color.b, m.color.a, m.tiling.x, m.tiling.y, m.offset.x,
                                 m.offset.y, 0, 0, 1, 0});
  }
  GLuint prog = gl::program(shaders::litVertex, shaders::litFragment, "bench lit");
  std::vector<float> all;
  std::vector<std::pair<Batch*, size_t>> ranges;
  for (auto& [key, b] : batches) {
    ranges.push_back({&b, all.size() / 24});
    all.insert(all.end(), b.data.begin(), b.data.end());
  }
  GLuint vbo;
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * 4), all.data(), GL_STATIC_DRAW);
  Mat4 vp = cam->viewProjection();
  Vec3 eye = cam->transform().position();
  Vec3 sun = -GameObject::find("Sun")->transform().forward();
  glUseProgram(prog);
  glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProj"), 1, GL_FALSE, vp.m);
  glUniform3f(glGetUniformLocation(prog, "uSunDir"), sun.x, sun.y, sun.z);
  glUniform3f(glGetUniformLocation(prog, "uSunColor"), 1, 0.95f, 0.9f);
  glUniform3f(glGetUniformLocation(prog, "uAmbientSky"), 0.5f, 0.55f, 0.6f);
  glUniform3f(glGetUniformLocation(prog, "uAmbientGround"), 0.3f, 0.3f, 0.3f);
  glUniform3f(glGetUniformLocation(prog, "uFogColor"), 0.7f, 0.8f, 0.9f);
  glUniform2f(glGetUniformLocation(prog, "uFog"), 60, 1.0f / 260);
  glUniform3f(glGetUniformLocation(prog, "uCameraPos"), eye.x, eye.y, eye.z);
  glUniform1i(glGetUniformLocation(prog, "uShadowOn"), 0);
  glUniform1i(glGetUniformLocation(prog, "uShadowMap"), 1);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glViewport(0, 0, kWidth, kHeight);
  for (auto _ : state) {
    glClearColor(0.7f, 0.8f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (auto& [b, first] : ranges) {
      glBindVertexArray(b->mesh->vertexArray());
      glBindBuffer(GL_ARRAY_BUFFER, vbo);
      for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(3 + a);
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, 96, (void*)(first * 96 + a * 16));
        glVertexAttribDivisor(3 + a, 1);
      }
      glBindTexture(GL_TEXTURE_2D, b->tex->gpuName());
      glDrawElementsInstanced(GL_TRIANGLES, GLsizei(b->mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                              GLsizei(b->data.size() / 24));
    }
    glFinish();
  }
  glDeleteBuffers(1, &vbo);
  glDeleteProgram(prog);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Engine2000(benchmark::State& state) { engineFrames(state, false); }
void BM_Engine2000Shadows(benchmark::State& state) { engineFrames(state, true); }

}  // namespace

BENCHMARK(BM_BareInstanced2000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_Engine2000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_Engine2000Shadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
