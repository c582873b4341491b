/*
 * Moves to another scene by way of a waiting screen: goThroughLoading stores the target, Update
 * starts one timed coroutine when its progress reads exactly 1, and progress() measures that wait.
 */
#include "src/flow/loading.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "src/flow/scene_names.h"

namespace {
constexpr float kWaitSeconds = 2.0f;
}

void Loading::Update() {
  if (waitStarted_) return;
  eng::World& world = eng::World::current();
  float available = world.sceneLoadProgress(levelName.get());
  if (available == 1.0f) {
    waitStarted_ = true;
    waitBegan_ = eng::Time::time();
    startRoutine(waitAndLoad());
  } else if (!reportedMissing_) {
    // Update gets here every frame while the target is unavailable; the flag keeps the log to one
    // line.
    reportedMissing_ = true;
    eng::logError("Loading: scene '" + levelName.get() + "' is not in the build");
  }
}

eng::Routine Loading::waitAndLoad() {
  co_await eng::waitSeconds(kWaitSeconds);
  eng::loadScene(levelName.get());
}

float Loading::progress() const {
  if (!waitStarted_) return 0;
  // 0.5 s into the wait gives 0.25; the clamp holds 1 if the scene change comes late.
  return std::clamp(float(eng::Time::time() - waitBegan_) / kWaitSeconds, 0.0f, 1.0f);
}

void goThroughLoading(std::string_view scene) {
  Loading::levelName = std::string(scene);
  eng::loadScene(scenes::Loading);
}
