// The cost of the engine's frame and of loading a scene, for a scene of 2,000 objects each with
// a behaviour that does a little work every frame.
#include <benchmark/benchmark.h>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

constexpr int kObjects = 2000;

class Spinner : public eng::Behaviour {
 public:
  void Update() override {
    angle += 90.0f * eng::Time::deltaTime();
    transform().setLocalEulerAngles({0, angle, 0});
  }
  float angle = 0;
};

void buildScene() {
  // Twenty groups of a hundred, so transforms go through a parent as in the game's scenes.
  for (int g = 0; g < kObjects / 100; ++g) {
    eng::GameObject* group = eng::GameObject::create("Group" + std::to_string(g));
    for (int i = 0; i < 100; ++i) {
      eng::GameObject* o = eng::GameObject::create("Prop" + std::to_string(i), group);
      o->transform().setLocalPosition({float(i), 0, float(g)});
      o->addComponent<Spinner>();
    }
  }
}

void BM_FrameOf2000Behaviours(benchmark::State& state) {
  eng::World world;
  world.registerScene("Big", buildScene);
  world.loadSceneNow("Big");
  world.frame(1.0f / 60);
  for (auto _ : state) world.frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameOf2000Behaviours)->Unit(benchmark::kMillisecond);

void BM_LoadSceneOf2000Objects(benchmark::State& state) {
  eng::World world;
  world.registerScene("Big", buildScene);
  for (auto _ : state) world.loadSceneNow("Big");  // each load also unloads the previous one
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
