#include "src/services/ventro_data.h"

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "src/platform/android.h"
#include "src/platform/platform.h"
#include "src/services/config_text.h"
#include "src/services/json_reader.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

// The hub's own banner: wider than the standard one, which the splash scene uses.
constexpr platform::AdSize kHubBanner{468, 60};
// A shown interstitial is gone; the next one is asked for after this many seconds.
constexpr float kReloadAfterShow = 5.0f;

const std::string& setting(std::string_view key) { return eng::Settings::get().value(key); }

}  // namespace

VentroData::VentroData() {
  method("CallMyAds", &VentroData::CallMyAds);
  method("RequestInterstitialAd", &VentroData::RequestInterstitialAd);
  method("CallAfterLoad", &VentroData::CallAfterLoad);
}

void VentroData::Start() {
  platform::ads().initialize([] {});
  hub().mee = this;
  if (JsonReader* reader = JsonReader::_instance) {
    reader->startRoutine(reader->DownloadGameData());
  } else {
    eng::logError("VentroData: no JsonReader in the start scene; the configuration is not downloaded");
  }
  platform::device().setKeepAwake(true);
  invoke("RequestInterstitialAd", 1.0f);
  if (eng::Scene* s = eng::World::current().activeScene()) startScene_ = s->buildIndex();
}

void VentroData::Update() {
  // The logo belongs to the start scene; once another scene is open it is gone, so forget it
  // rather than keep a pointer to a destroyed object.
  if (logo) {
    eng::Scene* s = eng::World::current().activeScene();
    if (!s || s->buildIndex() != startScene_) logo = nullptr;
  }

  if (Addtoadddelay >= 0) Addtoadddelay -= eng::Time::deltaTime();
  if (Addtoadddelay <= 0) CanShowAd = true;
}

void VentroData::OnDestroy() {
  if (hub().mee == this) hub().mee = nullptr;
}

void VentroData::Show_Ad(float Ad_delay, const std::string& Ad_page) {
  Ad_Mpage = Ad_page;
  if (Ad_delay >= 0.1f) invoke("CallMyAds", Ad_delay);
}

void VentroData::moregames_click() {
  moregamesUrl = "market://details?id=" + hub().MenuAd2Url;
  platform::urlOpener().open(moregamesUrl);
}

void VentroData::RequestInterstitialAd() {
  // The previous handle is simply dropped: the SDK tidies up an advert nobody holds.
  interstitial = platform::ads().createInterstitial(setting("ads.interstitial_unit"));
  try {
    interstitial->loadAd(platform::AdRequest{});
  } catch (const platform::BridgeError& e) {
    eng::logError(std::string("error came ") + e.what());
  }
}

void VentroData::StartIntilizeAds() {
  if (JsonReader::IsNetAvailable) {
    AdType = configtext::split(hub().ProirtyOrder);
    Reward_AdType = configtext::split(hub().Reward_ProirtyOrder);
  }
  invoke("CallAfterLoad", 6.0f);
}

void VentroData::CallAfterLoad() {
  platform::PrefsStore& p = prefs();
  if (p.hasKey(keys::adsbuyed)) {
    TempCount = 1;
  } else {
    // The first launch that got a configuration decides for good whether this install sees
    // interstitials.
    p.setString(keys::adsbuyed, hub().isinSale == "no" ? "yes" : "no");
    p.setString(keys::rated, "false");
    p.setInt(keys::themeno, 1);
    p.setInt(keys::arcademode, 0);
    p.setInt(keys::selectedgameplay, 1);
  }
  RequestBannerAd();
}

void VentroData::RequestBannerAd() {
  if (hub().showads != "yes") return;
  bannerView = platform::ads().createBanner(setting("ads.banner_unit"), kHubBanner, platform::AdPosition::Top);
  try {
    bannerView->loadAd(platform::AdRequest{});
  } catch (const platform::BridgeError& e) {
    eng::logError(std::string("error came ") + e.what());
  }
}

void VentroData::CallMyAds() {
  int n = TempCount;
  TempCount = n + 1;
  if (n == 0) {
    // The first request of a fresh run shows nothing: it starts the gap instead.
    CanShowAd = false;
    Addtoadddelay = hub().MAddDelay;
  }

  if (hub().NeedRate == "yes" && TempCount == hub().RateAtNum && prefs().getString(keys::rated) == "false" &&
      Ad_Mpage == "LC") {
    if (eng::GameObject* panel = hub().RatePanel)
      panel->setActive(true);
    else
      eng::logError("VentroData: a rating is due but there is no rating panel in this scene");
    return;
  }

  if (hub().isinSale == "yes" && hub().showads == "yes" && CanShowAd && prefs().getString(keys::adsbuyed) == "no") {
    CanShowAd = false;
    Addtoadddelay = hub().MAddDelay;
    ProrityAds();
  }
}

void VentroData::ProrityAds() {
  // Only an empty order (no configuration split yet) has no turn to take.
  if (AdType.empty()) return;
  if (InPrority < 0 || InPrority >= int(AdType.size())) InPrority = 0;
  const std::string& network = AdType[size_t(InPrority)];
  try {
    // Shown without asking whether it has loaded: an unloaded one shows nothing, and the turn is
    // used up all the same. "I" is a network we have no integration for, and any other letter is
    // nobody: those turns pass without an advert.
    if (network == "A" && interstitial) interstitial->show();
    if (network == "U") platform::videoAds().show(placementId);
  } catch (const platform::BridgeError& e) {
    eng::logError(std::string("error came ") + e.what());
  }
  if (network == "A") invoke("RequestInterstitialAd", kReloadAfterShow);
  InPrority = InPrority + 1;
  if (InPrority >= int(AdType.size())) InPrority = 0;
}

void VentroData::ShowReward_order(int R_type) {
  CurrentRewardType = RewardType_enum(R_type);
  if (Reward_AdType.empty()) return;
  if (hub().Reward_InPrority < 0 || hub().Reward_InPrority >= int(Reward_AdType.size())) hub().Reward_InPrority = 0;
  eng::logInfo(Reward_AdType[size_t(hub().Reward_InPrority)]);
  hub().Reward_InPrority = hub().Reward_InPrority + 1;
  if (hub().Reward_InPrority >= int(Reward_AdType.size())) hub().Reward_InPrority = 0;
}
