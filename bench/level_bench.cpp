// The cost of one frame of the play scene, headless (logic and physics, no rendering), while the
// autopilot drives each of the first levels and the busiest traffic level, and while the
// machines' sequences run in theirs (the full scene: shared scenery, every level root, the HUD
// and real physics). Beside the traffic level, the same bodies stepped in a bare Bullet world.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/bare_bullet.h"
#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/vehicle/sightline_fader.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/machines/excavator.h"
#include "src/machines/ship_sequence.h"
#include "src/platform/platform.h"
#include "src/platform/prefs_store.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/scenes.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "src/state/run_options.h"
#include "tests/support/recording_platform.h"

namespace {

// The levels, handed to the game before the benchmarks are listed.
[[maybe_unused]] const bool levelsInstalled = (useLevels(allLevels()), true);

// Steps the world to where the measurement begins; returns why it cannot begin, or null.
using WarmUp = std::function<const char*(eng::World&)>;

constexpr float kFrame = 1.0f / 60, kStep = 0.02f;

// Opens level `level` in the play scene with the autopilot on and hands the world to `run`.
void withLevel(int level, const std::function<void(eng::World&)>& run) {
  platform::MemoryPrefsStore store;
  test::RecordingUrlOpener opener;
  setPrefs(&store);
  platform::install({.urlOpener = &opener});
  store.setInt(keys::CurrentLevel, level);
  {
    eng::World world;
    world.module<platform::FrameHook>();
    registerGameScenes(world);
    runOptions().autopilot = true;
    world.loadSceneNow(scenes::MainLevel);
    run(world);
  }
  setPrefs(nullptr);
  platform::install({});
}

// Opens level `level`, warms it up, then measures one frame per iteration.
void measureLevel(benchmark::State& state, int level, const WarmUp& warmUp) {
  withLevel(level, [&](eng::World& world) {
    if (const char* why = warmUp(world)) state.SkipWithError(why);
    for (auto _ : state) {
      world.frame(kFrame);
      eng::Input::get().beginFrame();
      if (world.activeScene()->name() != scenes::MainLevel) {
        state.SkipWithError("the level ended during the measurement");
        break;
      }
    }
  });
}

// Past the help panel and under way.
const char* underWay(eng::World& world) {
  for (int i = 0; i < 120; ++i) world.frame(kFrame);
  auto* vehicle = eng::VehicleController::current();
  return vehicle && vehicle->speedKmh() >= 1 ? nullptr : "the vehicle is not under way";
}

void BM_PlaySceneFrame(benchmark::State& state) { measureLevel(state, int(state.range(0)), underWay); }
// Level 10 is the busiest: in its 900 frames from the second second the truck drives the
// quarry road down to the highway and every traffic car drives its loop.
BENCHMARK(BM_PlaySceneFrame)->Arg(1)->Arg(2)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(900);

// What keeping the machine in sight costs a frame: the main camera's fader testing every mesh
// of the whole play scene against the lines to the vehicle, on the first level and the highway.
void BM_SightlineFader(benchmark::State& state) {
  withLevel(int(state.range(0)), [&](eng::World& world) {
    if (const char* why = underWay(world)) state.SkipWithError(why);
    auto* fader = eng::Camera::main()->gameObject().getComponent<eng::SightlineFader>();
    if (!fader) state.SkipWithError("no fader on the main camera");
    for (auto _ : state) fader->LateUpdate();
    state.counters["meshes"] = double(world.module<eng::Renderer>().meshRenderers().size());
  });
}
BENCHMARK(BM_SightlineFader)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// Whether the level's machine has begun its sequence.
bool sequenceUnderway(int level) {
  auto enabled = [](const char* object, auto* component) {
    eng::GameObject* o = eng::GameObject::find(object);
    using C = std::remove_pointer_t<decltype(component)>;
    auto* c = o ? o->getComponent<C>() : nullptr;
    return c && c->enabled();
  };
  switch (level) {
    case 4:
    case 11: return enabled("Crane", static_cast<Maintruckanim*>(nullptr));
    case 6: return eng::GameObject::find("Boulder") == nullptr;
    case 12: return enabled("TowerCrane", static_cast<eng::AnimationPlayer*>(nullptr));
    case 14: return enabled("Ship", static_cast<Shipmovement*>(nullptr));
  }
  return false;
}

// The frames of a machine's sequence: the autopilot drives to it, then each frame is measured
// while the sequence runs (the iterations of each level fit inside its sequence).
void BM_MachineSequenceFrame(benchmark::State& state) {
  int level = int(state.range(0));
  measureLevel(state, level, [level](eng::World& world) -> const char* {
    for (int i = 0; i < 60 * 150 && !sequenceUnderway(level); ++i) world.frame(kFrame);
    return sequenceUnderway(level) ? nullptr : "the sequence did not start";
  });
}
// Seconds of each sequence: loading 18, the dozer's drop 3.5, the crane's lift 5, the ship 14.5.
BENCHMARK(BM_MachineSequenceFrame)->Arg(4)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_MachineSequenceFrame)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(180);
BENCHMARK(BM_MachineSequenceFrame)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(270);
BENCHMARK(BM_MachineSequenceFrame)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(780);

// Every object below `o` that is active, depth first.
void eachActive(eng::GameObject& o, const std::function<void(eng::GameObject&)>& fn) {
  if (!o.activeInHierarchy()) return;
  fn(o);
  for (auto& c : o.children()) eachActive(*c, fn);
}

btTransform poseOf(const eng::Transform& t, eng::Vec3 local = {}) {
  eng::Vec3 p = t.transformPoint(local);
  eng::Quat q = t.rotation();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

btVector3 halfExtents(const eng::BoxCollider& c) {
  eng::Vec3 s = eng::scale(c.size(), c.transform().lossyScale()) * 0.5f;
  return {s.x, s.y, s.z};
}

// The solid boxes and the wheeled bodies of an open scene, rebuilt in a bare Bullet world: each
// body a compound of its boxes driven on its wheels. Triggers are left out.
struct BareCopy : bench::BareWorld {
  float accumulator = 0;

  explicit BareCopy(const eng::Scene& scene) {
    for (auto& root : scene.roots())
      eachActive(*root, [&](eng::GameObject& o) {
        for (auto* c : o.getComponents<eng::BoxCollider>())
          if (c->enabled() && !c->isTrigger() && !c->attachedRigidbody())
            addStatic(own<btBoxShape>(halfExtents(*c)), poseOf(c->transform(), c->center()));
        if (auto* rb = o.getComponent<eng::Rigidbody>(); rb && !rb->isKinematic()) copyVehicle(*rb);
      });
  }
  void copyVehicle(eng::Rigidbody& rb) {
    eng::GameObject& o = rb.gameObject();
    auto* compound = own<btCompoundShape>();
    btTransform body = poseOf(o.transform()), toBody = body.inverse();
    for (auto* c : o.getComponentsInChildren<eng::BoxCollider>())
      if (!c->isTrigger() && c->attachedRigidbody() == &rb)
        compound->addChildShape(toBody * poseOf(c->transform(), c->center()), own<btBoxShape>(halfExtents(*c)));
    btRaycastVehicle::btVehicleTuning tuning;
    btRaycastVehicle* v = addVehicle(rb.mass(), compound, body, tuning);
    for (auto* w : o.getComponentsInChildren<eng::WheelCollider>()) {
      eng::Vec3 at = o.transform().inverseTransformPoint(w->transform().transformPoint(w->center));
      tuning.m_suspensionStiffness = w->spring / rb.mass();
      tuning.m_suspensionDamping = tuning.m_suspensionCompression = w->damper / rb.mass();
      v->addWheel(btVector3(at.x, at.y, at.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), w->suspensionDistance,
                  w->radius, tuning, at.z > 0);
    }
    for (int i = 0; i < v->getNumWheels(); ++i) v->applyEngineForce(300, i);  // a gentle, steady drive
    world.addAction(v);
  }
  // One frame of 1/60 s: the fixed steps of 0.02 s that fall due, as our world takes them.
  void frame() {
    for (accumulator += kFrame; accumulator >= kStep - 1e-7f; accumulator -= kStep) world.stepSimulation(kStep, 0);
  }
};

// The bodies of level 10, under way, in bare Bullet: what stepping them costs a frame without
// our physics module and the game around it.
void BM_BareBulletTrafficFrame(benchmark::State& state) {
  withLevel(10, [&](eng::World& world) {
    if (const char* why = underWay(world)) state.SkipWithError(why);
    BareCopy bare(*world.activeScene());
    state.counters["bodies"] = double(bare.bodies.size());
    state.counters["statics"] = double(bare.statics.size());
    for (int i = 0; i < 60; ++i) bare.frame();  // settled on their wheels
    for (auto _ : state) bare.frame();
  });
}
BENCHMARK(BM_BareBulletTrafficFrame)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace
