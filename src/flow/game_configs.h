// The splash scene's component: keeps itself alive for the run, marks the first launch and opens
// the main menu one second after the splash starts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/run_static.h"

class GameConfigs : public eng::Behaviour {
 public:
  static inline eng::RunStatic<GameConfigs*> Instance{nullptr};

  GameConfigs();
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Opens "MenuNew" directly, without the loading screen.
  void LoadMenu();
  // Asks for the splash scene's own interstitial and banner.
  void RequestAd();
  // Opens the app's own page in the store.
  void Rate();
  // Opens the maker's page in the store.
  void MoreGames();

 private:
  bool kept_ = false;
};
