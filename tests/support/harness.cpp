#include "tests/support/harness.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "src/platform/platform.h"
#include "src/scenes/scenes.h"
#include "src/state/prefs.h"

namespace test {

Harness::Harness() {
  eng::Input::get().reset();
  setPrefs(&prefs);
  platform::install({.http = &http, .mailer = &mailer, .urlOpener = &urlOpener, .notifications = &notifications});
  world.module<platform::FrameHook>();
  registerGameScenes(world);
}

Harness::~Harness() {
  setPrefs(nullptr);
  platform::install({});
}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) {
    world.frame(kFrame);
    eng::Input::get().beginFrame();
  }
}

bool Harness::runUntil(const std::function<bool()>& done, double maxSeconds) {
  int limit = int(maxSeconds / kFrame + 0.5);
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    frames(1);
  }
  return done();
}

double Harness::runUntilScene(std::string_view name, double maxSeconds) {
  return runUntil([&] { return scene() == name; }, maxSeconds) ? eng::Time::time() : -1;
}

std::string Harness::scene() const { return world.activeScene() ? world.activeScene()->name() : ""; }

}  // namespace test
