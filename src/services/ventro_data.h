// The ad hub of the start scene, alive for the whole run: it starts the SDK and the remote
// configuration download, and once the configuration is in it sets up the network rotation, the
// first-launch defaults and the banner. Screens ask it for adverts with a placement code and a
// delay; when the delayed call comes it opens the rating prompt, shows an interstitial of the
// next network in the configured order, or does nothing, keeping a least gap between two
// interstitials. Every more-games button opens the second promoted app's store page through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "src/platform/ads.h"
#include "src/platform/http.h"

class VentroData : public eng::Behaviour {
 public:
  enum class RewardType_enum { Coins_reward = 0, Health_reward = 1 };

  static inline eng::RunStatic<VentroData*> mee{nullptr};
  // The rating panel of the open scene, which a due rating opens. The rating prompt (a menu,
  // above the hub) publishes its panel here as it starts and takes it back as it goes.
  static inline eng::RunStatic<eng::GameObject*> RatePanel{nullptr};
  // Index of the next reward turn in Reward_AdType.
  static inline eng::RunStatic<int> Reward_InPrority{0};

  // The remote configuration, filled by JsonReader; these are the values of a launch without
  // network: no adverts, no promotion, no rating prompt. Flags count as on only when exactly
  // "yes".
  static inline eng::RunStatic<std::string> NeedMenuAd{"false"};    // run the menu promotion
  static inline eng::RunStatic<std::string> NeedBannerAd{"false"};  // kept; nothing reads it
  static inline eng::RunStatic<std::string> forceOpen{"false"};     // closing the promotion still opens a store page
  static inline eng::RunStatic<std::string> isinSale{"false"};      // interstitials may be shown
  static inline eng::RunStatic<std::string> infomsg{" "};           // the promotion panel's text
  static inline eng::RunStatic<std::string> showads{"false"};       // banner, and interstitials allowed
  static inline eng::RunStatic<std::string> NeedRate{"no"};         // the rating prompt may open
  static inline eng::RunStatic<std::string> policylink{" "};        // kept; nothing reads it
  static inline eng::RunStatic<std::string> ProirtyOrder{"A_U_A"};  // interstitial network order
  static inline eng::RunStatic<std::string> Reward_ProirtyOrder{"A_U_A"};
  // The advert request count at which the rating prompt may open.
  static inline eng::RunStatic<int> RateAtNum{2};
  // Least gap between two interstitials, seconds.
  static inline eng::RunStatic<float> MAddDelay{60.0f};
  // Delays the screens pass with their placement codes, seconds; under 0.1 switches one off.
  static inline eng::RunStatic<float> AddDelay_lc{1.0f};
  static inline eng::RunStatic<float> AddDelay_ls{1.0f};
  static inline eng::RunStatic<float> AddDelay_lf{1.0f};
  // Package of the promoted app; "null" hands the promotion over to the common document.
  static inline eng::RunStatic<std::string> MenuAdUrl{"false"};
  // Package of the second promoted app, the target of every more-games button.
  static inline eng::RunStatic<std::string> MenuAd2Url{"false"};
  // Address of the promotion picture, and the picture once LoadImageData has fetched it.
  static inline eng::RunStatic<std::string> MenuAdImage{"false"};
  static inline eng::RunStatic<std::shared_ptr<const platform::Picture>> MenuAd_Image{nullptr};
  static inline eng::RunStatic<std::string> addtitle{" "};  // the promotion panel's title

  // Set in the scene.
  eng::GameObject* logo = nullptr;  // the start scene's logo, hidden as the start scene is left
  // Countdown to the next allowed interstitial, seconds; runs while it is 0 or more.
  float Addtoadddelay = 0;
  // The video network's placement shown on a "U" turn.
  std::string placementId = "Interstitial_Android";

  std::shared_ptr<platform::InterstitialAd> interstitial;  // the latest one requested
  std::shared_ptr<platform::BannerView> bannerView;
  bool CanShowAd = true;  // the gap since the last interstitial has passed
  int TempCount = 0;      // advert requests handled in this run
  std::vector<std::string> Reward_AdType;
  RewardType_enum CurrentRewardType = RewardType_enum::Coins_reward;
  int InPrority = 0;  // index of the next interstitial turn in AdType
  std::vector<std::string> AdType;
  // Placement code of the latest advert request: "LS", "LC" or "LF".
  std::string Ad_Mpage = "LS";
  // The store link built by the latest more-games press.
  std::string moregamesUrl;

  VentroData();
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Records the placement and decides on an advert `Ad_delay` seconds of game time later; a
  // delay under 0.1 s switches the placement off.
  void Show_Ad(float Ad_delay, const std::string& Ad_page);
  // Opens the store page of the second promoted app.
  void moregames_click();

  // A new interstitial of the hub's ad unit, loading.
  void RequestInterstitialAd();
  // The configuration has been applied: set up the rotation, and the rest 6 s later.
  void StartIntilizeAds();
  // First-launch defaults (or TempCount 1 on later launches), then the banner.
  void CallAfterLoad();
  // The top banner, if the configuration asks for one.
  void RequestBannerAd();
  // The delayed advert decision of a Show_Ad request.
  void CallMyAds();
  // One interstitial turn of the network next in the order.
  void ProrityAds();
  // Advances the reward rotation and names the network (no reward advert exists yet).
  void ShowReward_order(int R_type);

 private:
  int startScene_ = -1;  // build position of the scene that holds `logo`
};
