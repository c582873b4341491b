/*
 * Swaps the preferences store and the autopilot flag for the length of a demo, then puts both
 * back. An idle timer calls begin(), which picks a level, creates a runner object that outlives
 * scene loads, and opens the level. The runner watches for input or an end screen, and its
 * destruction restores what begin() changed.
 */
#include "src/level/demo.h"

#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "src/flow/loading.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/level/level_table.h"
#include "src/platform/platform.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "src/state/run_options.h"

bool anyPlayerInput() {
  using eng::Input;
  if (Input::touchCount() > 0) return true;
  for (int k = 1; k < int(eng::Key::Count); ++k)
    if (Input::key(eng::Key(k)) || Input::keyUp(eng::Key(k))) return true;
  // A stick resting at 0.1 is ignored, while 0.3 or -0.3 counts as input.
  for (int a = 0; a < int(eng::PadAxis::Count); ++a)
    if (std::abs(Input::padAxis(eng::PadAxis(a))) > 0.25f) return true;
  for (int b = 0; b < int(eng::PadButton::Count); ++b)
    if (Input::padButton(eng::PadButton(b))) return true;
  return false;
}

int DemoMode::pickLevel() {
  // With no level count stored, level 1 still counts as unlocked.
  int unlocked = std::max(1, prefs().getInt(keys::TotalLevelsUnlocked));
  std::vector<int> choice;
  for (int n : playableLevels())
    if (n <= unlocked && n != lastLevel) choice.push_back(n);
  // With levels 1 to 3 playable and unlocked and 2 played last, the choice is 1 or 3; with only
  // level 1, it repeats.
  if (choice.empty() && lastLevel > 0 && lastLevel <= unlocked) return lastLevel;
  if (choice.empty()) return 0;
  return choice[size_t(platform::device().randomInt(0, int(choice.size())))];
}

void DemoMode::begin() {
  int level = pickLevel();
  if (level == 0 || running) return;
  running = true;
  lastLevel = level;
  eng::GameObject* o = eng::GameObject::create("DemoRunner");
  auto* runner = o->addComponent<DemoRunner>();
  // The order matters: the real store is remembered and copied before the swap, and the level
  // number is written after it, so it lands in the scratch copy.
  runner->saved = &prefs();
  runner->scratch = std::make_unique<platform::ScratchPrefsStore>(prefs());
  setPrefs(runner->scratch.get());
  runner->autopilotBefore = runOptions().autopilot;
  runOptions().autopilot = true;
  prefs().setInt(keys::CurrentLevel, level);
  goThroughLoading(scenes::MainLevel);  // the way every scene change goes, the loading screen first
}

void DemoIdleTimer::Update() {
  idleSeconds = anyPlayerInput() ? 0 : idleSeconds + eng::Time::unscaledDeltaTime();
  if (idleSeconds >= DemoMode::kIdleSeconds && !DemoMode::running) {
    // Starting again from zero means that a begin() which finds no level is retried after another
    // full wait, not every frame.
    idleSeconds = 0;
    DemoMode::begin();
  }
}

void DemoRunner::Awake() { eng::dontDestroyOnLoad(&gameObject()); }

void DemoRunner::Update() {
  const std::string& scene = eng::World::current().activeScene()->name();
  bool levelOver = scene == scenes::Finish || scene == scenes::Fail;
  if (!ended_ && (anyPlayerInput() || levelOver)) end();
}

void DemoRunner::end() {
  // Keeps Update from asking for the menu a second time.
  ended_ = true;
  goThroughLoading(scenes::MenuNew);
  destroy(&gameObject());
}

// The runner owns the scratch store, so the real one must be back in use before the runner's
// members are freed.
void DemoRunner::OnDestroy() {
  // The game's own store back, whatever ended the demo (the end of the run too).
  if (saved) setPrefs(saved);
  saved = nullptr;
  runOptions().autopilot = autopilotBefore;
  DemoMode::running = false;
}
