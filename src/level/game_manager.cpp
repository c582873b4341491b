/*
 * Sets the play scene up from the current level's table row in Awake and leaves time stopped. The
 * buttons reach the dismiss methods by registered name; these start time again and bring the
 * driving controls back, at once or after a delay. The time scale is global, so Helpnew's button
 * releases the same freeze.
 */
#include "src/level/game_manager.h"

#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "src/level/health.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

// Unchanged leaves the object as the scene has it, so a level row need only name what differs.
void apply(eng::GameObject* o, Show s) {
  if (o && s != Show::Unchanged) o->setActive(s == Show::Shown);
}

}  // namespace

GameManager::GameManager() {
  // Every help panel's OK button closes it, except help14's, which brings the controls back later.
  for (int n = 1; n <= kLevelCount; ++n)
    if (n != 14) method("Help" + std::to_string(n), [this, n] { dismissHelp(n); });
  method("Help9new", &GameManager::Help9new);
  method("Help14", &GameManager::Help14);
  method("Calltonewcontrols", &GameManager::Calltonewcontrols);
  method("CalltoControls", &GameManager::CalltoControls);
}

int GameManager::helpPanelFor(int level) {
  const LevelRow* row = levelRow(level);
  return row ? row->helpPanel : 0;
}

void GameManager::setActive(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// Runs as the play scene opens, before any component of the scene starts.
void GameManager::Awake() {
  Instance = this;
  for (eng::GameObject* p : {Player1, player2, player3, player4, player6, player7, player9, player10, player11})
    setActive(p, false);
  // A static value outlives the scene, so without this the last level's health would carry over.
  playerHealthbarNew::Health = 0.0f;

  int n = prefs().getInt(keys::CurrentLevel);
  const LevelRow* row = levelRow(n);
  if (!row) return;  // no such level: nothing shown, nothing frozen
  setActive(help[size_t(row->helpPanel)], true);
  setActive(mobilecontrols, false);
  eng::Time::setTimeScale(0);
  setActive(Level[size_t(n)], true);
  apply(NewRoads, row->newRoads);
  apply(TharRoad, row->tharRoad);
  setActive(Health, false);
  apply(Health2, row->health2);
}

// Waits for Start because Awake first hides the vehicles placed in the scene and shows the level's
// root.
void GameManager::Start() { Myplayer = eng::GameObject::findWithTag("Player"); }

// Clears the pointer only if it is still this object's, so a newer manager that has already
// registered keeps its place.
void GameManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void GameManager::dismissHelp(int number) {
  eng::Time::setTimeScale(1);
  setActive(help[size_t(number)], false);
  setActive(mobilecontrols, true);
}

void GameManager::Help9new() {
  eng::Time::setTimeScale(1);
  setActive(help9new, false);
  setActive(mobilecontrols, true);
}

// Time runs again at once, but the controls hidden in Awake stay away for 4 more seconds.
void GameManager::Help14() {
  eng::Time::setTimeScale(1);
  setActive(help[14], false);
  invoke("Calltonewcontrols", 4.0f);
}

void GameManager::Calltonewcontrols() { setActive(mobilecontrols, true); }
void GameManager::CalltoControls() { setActive(mobilecontrols, true); }

Helpnew::Helpnew() { method("Help", &Helpnew::Help); }

// On levels other than the first the time scale is left alone, so a freeze set by GameManager's
// Awake holds.
void Helpnew::Start() {
  bool first = prefs().getInt(keys::CurrentLevel) == 1;
  if (help) help->setActive(first);
  if (controls) controls->setActive(!first);
  if (first) eng::Time::setTimeScale(0);
}

void Helpnew::Help() {
  eng::Time::setTimeScale(1);
  if (help) help->setActive(false);
  if (controls) controls->setActive(true);
}
