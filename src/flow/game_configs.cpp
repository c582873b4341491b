/*
 * Drives the splash scene's adverts and first scene change through timed calls: Start queues the
 * ad requests for 0.5 s and the menu for 1 s. Each request replaces the ad object held, and the
 * Show calls use it once it is loaded. interstitialShown links the two sides: a successful show
 * sets it, the next request clears it.
 */
#include "src/flow/game_configs.h"

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/platform/android.h"
#include "src/platform/platform.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

// After a show, the next interstitial is asked for this much later.
constexpr float kReloadAfterShow = 45.0f;

const std::string& setting(std::string_view key) { return eng::Settings::get().value(key); }

// An advert that fails inside the SDK must not take the game with it.
template <class Fn>
bool guarded(Fn&& fn) {
  // Catches only BridgeError; other exceptions pass through. The false result lets
  // ShowInterstitialAd record a failed show.
  try {
    fn();
    return true;
  } catch (const platform::BridgeError& e) {
    eng::logError(std::string("error came ") + e.what());
    return false;
  }
}

}  // namespace

// Registers the three methods that this class passes to invoke by name; the strings must match.
GameConfigs::GameConfigs() {
  method("LoadMenu", &GameConfigs::LoadMenu);
  method("RequestAd", &GameConfigs::RequestAd);
  method("RequestInterstitialAd", &GameConfigs::RequestInterstitialAd);
}

void GameConfigs::OnEnable() {
  Instance = this;
  // OnEnable can run again on the same object, so the flag limits the registration to once.
  if (!kept_) {
    kept_ = true;
    eng::dontDestroyOnLoad(&gameObject());
  }
}

void GameConfigs::Start() {
  platform::ads().initialize([] {});
  invoke("RequestAd", 0.5f);
  invoke("LoadMenu", 1.0f);
  if (!prefs().hasKey(keys::isFirstTime)) prefs().setInt(keys::isFirstTime, 1);
}

void GameConfigs::OnDestroy() {
  // A newer instance may have taken over in OnEnable; its pointer must survive this one's
  // destruction.
  if (Instance.get() == this) Instance = nullptr;
}

void GameConfigs::LoadMenu() { eng::loadScene(scenes::MenuNew); }

void GameConfigs::RequestAd() {
  RequestInterstitialAd();
  RequestBannerAd();
}

void GameConfigs::RequestInterstitialAd() {
  interstitial = platform::ads().createInterstitial(setting("ads.test_interstitial_unit"));
  guarded([&] { interstitial->loadAd(platform::AdRequest{}); });
  // Cleared even when the load failed, which lets ShowInterstitialFirst try again.
  interstitialShown = false;
}

void GameConfigs::RequestBannerAd() {
  bannerView = platform::ads().createBanner(setting("ads.test_banner_unit"), platform::AdSize::standardBanner(),
                                            platform::AdPosition::Top);
  guarded([&] { bannerView->loadAd(platform::AdRequest{}); });
}

void GameConfigs::ShowInterstitialAd() {
  if (interstitial && interstitial->isLoaded())
    interstitialShown = guarded([&] { interstitial->show(); });
  else
    interstitialShown = false;
}

void GameConfigs::ShowVideoAd() {
  if (platform::videoAds().isReady(placementId)) guarded([&] { platform::videoAds().show(placementId); });
}

void GameConfigs::ShowInterstitialFirst() {
  // After a successful show this returns early until the request queued below runs, 45 s later,
  // and clears the flag.
  if (interstitialShown) return;
  ShowInterstitialAd();
  invoke("RequestInterstitialAd", kReloadAfterShow);
  if (!interstitialShown && platform::videoAds().isReady(placementId)) ShowVideoAd();
}

void GameConfigs::ShowVideoFirst() {
  if (platform::videoAds().isReady(placementId)) {
    ShowVideoAd();
  } else {
    ShowInterstitialAd();
    invoke("RequestInterstitialAd", kReloadAfterShow);
  }
}

void GameConfigs::ShowAd() {
  // The turn flips before showing, so it passes on even if no advert appears.
  if (showInterstitialNow) {
    showInterstitialNow = false;
    ShowInterstitialFirst();
  } else {
    showInterstitialNow = true;
    ShowVideoFirst();
  }
}

void GameConfigs::Rate() { platform::urlOpener().open(setting("store.details_page_url")); }

void GameConfigs::MoreGames() { platform::urlOpener().open(setting("store.developer_page_url")); }
