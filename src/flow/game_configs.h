// The splash scene's component: keeps itself alive for the run, starts the ad SDK, asks for its
// own interstitial and banner (the network's sample units), marks the first launch and opens the
// main menu one second after the splash starts. It also offers the older advert calls that
// alternate between the interstitial and the video network, and the store links of the main menu.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "src/platform/ads.h"

class GameConfigs : public eng::Behaviour {
 public:
  static inline eng::RunStatic<GameConfigs*> Instance{nullptr};
  // The last ShowInterstitialAd actually showed an interstitial.
  static inline eng::RunStatic<bool> interstitialShown{false};
  // Which network ShowAd tries first next time.
  static inline eng::RunStatic<bool> showInterstitialNow{true};

  std::shared_ptr<platform::InterstitialAd> interstitial;  // replaced on every request
  std::shared_ptr<platform::BannerView> bannerView;
  // The video network's placement the older calls show.
  std::string placementId = "Interstitial_Android";

  GameConfigs();
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Opens "MenuNew" directly, without the loading screen.
  void LoadMenu();
  // Asks for the splash scene's own interstitial and banner.
  void RequestAd();
  void RequestInterstitialAd();
  void RequestBannerAd();
  void ShowInterstitialAd();
  void ShowVideoAd();
  void ShowInterstitialFirst();
  void ShowVideoFirst();
  // Alternates between the two networks, interstitial first.
  void ShowAd();
  // The game's store page (store.details_page_url) and our developer page (store.developer_page_url).
  void Rate();
  void MoreGames();

 private:
  bool kept_ = false;
};
