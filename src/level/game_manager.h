// Level set-up of the play scene: shows the chosen level's root, its help panel and the shared
// scenery, and keeps the game frozen until the player dismisses the help panel.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "src/level/level_table.h"

class GameManager : public eng::Behaviour {
 public:
  static inline eng::RunStatic<GameManager*> Instance{nullptr};
  static constexpr int kLevelRoots = kLevelCount;

  // Vehicles placed directly in the scene; the set-up hides all of them.
  eng::GameObject *Player1 = nullptr, *player2 = nullptr, *player3 = nullptr, *player4 = nullptr,
                  *player6 = nullptr, *player7 = nullptr, *player9 = nullptr, *player10 = nullptr,
                  *player11 = nullptr;
  // help[n] is the help panel help<n> (help[0] is unused); the level table says which one a level shows.
  std::array<eng::GameObject*, kLevelCount + 1> help{};
  eng::GameObject* help9new = nullptr;
  // Level[n] is the level root Level<n>; Level[0] is unused.
  std::array<eng::GameObject*, kLevelRoots + 1> Level{};
  eng::GameObject* mobilecontrols = nullptr;
  eng::GameObject* NewRoads = nullptr;
  eng::GameObject* TharRoad = nullptr;
  eng::GameObject* Health = nullptr;
  eng::GameObject* Health2 = nullptr;
  // The active vehicle, found when the scene's components start.
  eng::GameObject* Myplayer = nullptr;

  GameManager();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Help-panel buttons: run the game again, hide the panel, show the driving controls.
  void dismissHelp(int number);
  void Help9new();
  void Help14();
  void Calltonewcontrols();
  void CalltoControls();

  // The help panel that the set-up shows for a level (its row's), 0 for none.
  static int helpPanelFor(int level);

 private:
  void setActive(eng::GameObject* o, bool on);
};

// A second help-panel switch, for the first level's first-time help.
class Helpnew : public eng::Behaviour {
 public:
  eng::GameObject* help = nullptr;
  eng::GameObject* controls = nullptr;

  Helpnew();
  void Start() override;
  void Help();
};

// Per-level data that the scene author fills in; nothing reads it yet.
class LevelData : public eng::Behaviour {
 public:
  static inline eng::RunStatic<LevelData*> Instance{nullptr};
  int numberOfParkings = 0;
  std::vector<eng::GameObject*> parkingPathArray;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance.get() == this) Instance = nullptr;
  }
};
