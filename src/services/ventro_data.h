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

class VentroData;

// The ad hub's state for the whole run: the hub itself, the rating panel it opens, the reward
// rotation's turn and the remote configuration. One object that a new run puts back, reached as
// VentroData::hub().
struct HubState {
  VentroData* mee = nullptr;  // the hub, while the start scene's object that holds it lives
  // The rating panel of the open scene, which a due rating opens. The rating prompt (a menu,
  // above the hub) publishes its panel here as it starts and takes it back as it goes.
  eng::GameObject* RatePanel = nullptr;
  // Index of the next reward turn in Reward_AdType.
  int Reward_InPrority = 0;

  // The remote configuration, filled by JsonReader; these are the values of a launch without
  // network: no adverts, no promotion, no rating prompt. Flags count as on only when exactly
  // "yes".
  std::string NeedMenuAd = "false";    // run the menu promotion
  std::string NeedBannerAd = "false";  // kept; nothing reads it
  std::string forceOpen = "false";     // closing the promotion still opens a store page
  std::string isinSale = "false";      // interstitials may be shown
  std::string infomsg = " ";           // the promotion panel's text
  std::string showads = "false";       // banner, and interstitials allowed
  std::string NeedRate = "no";         // the rating prompt may open
  std::string policylink = " ";        // kept; nothing reads it
  std::string ProirtyOrder = "A_U_A";  // interstitial network order
  std::string Reward_ProirtyOrder = "A_U_A";
  // The advert request count at which the rating prompt may open.
  int RateAtNum = 2;
  // Least gap between two interstitials, seconds.
  float MAddDelay = 60.0f;
  // Delays the screens pass with their placement codes, seconds; under 0.1 switches one off.
  float AddDelay_lc = 1.0f;
  float AddDelay_ls = 1.0f;
  float AddDelay_lf = 1.0f;
  // Package of the promoted app; "null" hands the promotion over to the common document.
  std::string MenuAdUrl = "false";
  // Package of the second promoted app, the target of every more-games button.
  std::string MenuAd2Url = "false";
  // Address of the promotion picture, and the picture once LoadImageData has fetched it.
  std::string MenuAdImage = "false";
  std::shared_ptr<const platform::Picture> MenuAd_Image = nullptr;
  std::string addtitle = " ";  // the promotion panel's title
};

class VentroData : public eng::Behaviour {
 public:
  enum class RewardType_enum { Coins_reward = 0, Health_reward = 1 };

  // What the hub knows for the whole run, reset with each new run.
  static HubState& hub() { return state_.ref(); }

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
  static inline eng::RunStatic<HubState> state_{};
  int startScene_ = -1;  // build position of the scene that holds `logo`
};
