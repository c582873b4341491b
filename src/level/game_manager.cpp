#include "src/level/game_manager.h"

#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "src/level/health.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

enum class Show { Unchanged, Shown, Hidden };

struct LevelSetup {
  Show newRoads, tharRoad, health2;
};

// What each level shows of the shared scenery, levels 1 to 15.
constexpr LevelSetup kSetups[GameManager::kLevelRoots + 1] = {
    {Show::Unchanged, Show::Unchanged, Show::Unchanged},
    {Show::Shown, Show::Unchanged, Show::Hidden},   // 1
    {Show::Hidden, Show::Unchanged, Show::Hidden},  // 2
    {Show::Hidden, Show::Unchanged, Show::Hidden},  // 3
    {Show::Hidden, Show::Unchanged, Show::Shown},   // 4
    {Show::Hidden, Show::Hidden, Show::Shown},      // 5
    {Show::Shown, Show::Hidden, Show::Hidden},      // 6
    {Show::Shown, Show::Hidden, Show::Hidden},      // 7
    {Show::Shown, Show::Hidden, Show::Shown},       // 8
    {Show::Hidden, Show::Hidden, Show::Shown},      // 9
    {Show::Hidden, Show::Shown, Show::Hidden},      // 10
    {Show::Hidden, Show::Shown, Show::Hidden},      // 11
    {Show::Hidden, Show::Shown, Show::Hidden},      // 12
    {Show::Hidden, Show::Shown, Show::Hidden},      // 13
    {Show::Hidden, Show::Shown, Show::Hidden},      // 14
    {Show::Hidden, Show::Shown, Show::Hidden},      // 15
};

void apply(eng::GameObject* o, Show s) {
  if (o && s != Show::Unchanged) o->setActive(s == Show::Shown);
}

}  // namespace

GameManager::GameManager() {
  for (int n = 1; n <= 13; ++n) method("Help" + std::to_string(n), [this, n] { dismissHelp(n); });
  method("Help9new", &GameManager::Help9new);
  method("Help14", &GameManager::Help14);
  method("Calltonewcontrols", &GameManager::Calltonewcontrols);
  method("CalltoControls", &GameManager::CalltoControls);
}

int GameManager::helpPanelFor(int level) {
  if (level >= 1 && level <= 9) return level;
  if (level >= 10 && level <= kLevelRoots) return 10;
  return 0;
}

void GameManager::setActive(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// Runs as the play scene opens, before any component of the scene starts.
void GameManager::Awake() {
  Instance = this;
  for (eng::GameObject* p : {Player1, player2, player3, player4, player6, player7, player9, player10, player11})
    setActive(p, false);
  playerHealthbarNew::Health = 0.0f;

  int n = prefs().getInt(keys::CurrentLevel);
  if (n < 1 || n > kLevelRoots) return;  // levels without a root run unfrozen and empty
  setActive(help[size_t(helpPanelFor(n))], true);
  setActive(mobilecontrols, false);
  eng::Time::setTimeScale(0);
  setActive(Level[size_t(n)], true);
  const LevelSetup& s = kSetups[n];
  apply(NewRoads, s.newRoads);
  if (n >= 5) apply(TharRoad, s.tharRoad);
  setActive(Health, false);
  apply(Health2, s.health2);
}

void GameManager::Start() { Myplayer = eng::GameObject::findWithTag("Player"); }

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

void GameManager::Help14() {
  eng::Time::setTimeScale(1);
  setActive(help[14], false);
  invoke("Calltonewcontrols", 4.0f);
}

void GameManager::Calltonewcontrols() { setActive(mobilecontrols, true); }
void GameManager::CalltoControls() { setActive(mobilecontrols, true); }

Helpnew::Helpnew() { method("Help", &Helpnew::Help); }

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
