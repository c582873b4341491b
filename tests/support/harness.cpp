/*
 * Drives the game world in fixed frames, with recording services installed in place of the
 * platform's. Waiting for a scene builds on runUntil, which steps one frame between checks, and a
 * press clicks the named object's button directly.
 */
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "src/flow/scene_names.h"
#include "src/platform/platform.h"
#include "src/scenes/scenes.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace test {

Harness::Harness() {
  eng::Input::get().reset();
  setPrefs(&prefs);
  platform::install({.http = &http, .mailer = &mailer, .urlOpener = &urlOpener, .notifications = &notifications});
  world.module<platform::FrameHook>();
  registerGameScenes(world);
}

Harness::~Harness() {
  // The globals point at this harness's members, so they are cleared here, before those members
  // are destroyed.
  setPrefs(nullptr);
  platform::install({});
}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) {
    world.frame(kFrame);
    // Comes after the world's step, so input a test sets between calls reaches that step first.
    eng::Input::get().beginFrame();
  }
}

bool Harness::runUntil(const std::function<bool()>& done, double maxSeconds) {
  // Rounds to whole frames: 3 seconds give 180. The condition is tested before each one and once
  // more after the last.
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

bool Harness::startLevel(int level) {
  prefs.setInt(keys::CurrentLevel, level);
  prefs.setInt(keys::TotalLevelsUnlocked, level);
  open(scenes::MainLevel);
  frames(1);
  // Closing one panel may bring up another, so the search repeats after a frame.
  while (find("HelpOK")) {
    if (!press("HelpOK")) return false;
    frames(1);
  }
  return true;
}

}  // namespace test

namespace test {

bool Harness::press(std::string_view name) {
  eng::GameObject* o = find(name);
  eng::Button* b = o ? o->getComponent<eng::Button>() : nullptr;
  if (!b) {
    ADD_FAILURE() << "no active button named " << name;
    return false;
  }
  b->click();
  return true;
}

}  // namespace test

namespace test {

eng::GameObject* taggedBox(const std::string& name, const char* tag, eng::Vec3 at) {
  eng::GameObject* o = eng::GameObject::create(name);
  o->setTag(tag);
  o->transform().setPosition(at);
  // Kinematic, so gravity and collisions leave it where a test puts it.
  o->addComponent<eng::Rigidbody>()->setKinematic(true);
  o->addComponent<eng::BoxCollider>()->setSize({2, 1, 4});
  return o;
}

}  // namespace test
