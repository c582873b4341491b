#include "src/flow/game_configs.h"

#include "engine/app/settings.h"
#include "engine/core/world.h"
#include "src/platform/platform.h"
#include "src/flow/scene_names.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

GameConfigs::GameConfigs() {
  method("LoadMenu", &GameConfigs::LoadMenu);
  method("RequestAd", &GameConfigs::RequestAd);
  method("Rate", &GameConfigs::Rate);
  method("MoreGames", &GameConfigs::MoreGames);
}

void GameConfigs::OnEnable() {
  Instance = this;
  if (!kept_) {
    kept_ = true;
    eng::dontDestroyOnLoad(&gameObject());
  }
}

void GameConfigs::Start() {
  invoke("RequestAd", 0.5f);
  invoke("LoadMenu", 1.0f);
  if (!prefs().hasKey(keys::isFirstTime)) prefs().setInt(keys::isFirstTime, 1);
}

void GameConfigs::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void GameConfigs::LoadMenu() { eng::loadScene(scenes::MenuNew); }

void GameConfigs::RequestAd() {
  // The advert networks arrive with the online services; until then there is nothing to ask.
}

void GameConfigs::Rate() { platform::urlOpener().open(eng::Settings::get().value("store.details_page_url")); }

void GameConfigs::MoreGames() { platform::urlOpener().open(eng::Settings::get().value("store.developer_page_url")); }
