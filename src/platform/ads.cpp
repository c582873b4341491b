/*
 * Hands out the installed ad networks, or desktop ones that log and simulate. An advert starts
 * unloaded, loadAd settles its state at once, and show acts on that state. An interstitial reports
 * back to the DesktopAds that made it, while banners are tracked through weak pointers, so the
 * game alone keeps them alive. The video network has no load step: its readiness follows from
 * initialisation and the failure setting.
 */
#include "src/platform/ads.h"

#include <algorithm>
#include <cctype>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "src/platform/android.h"

namespace platform {

namespace {

MobileAds* g_ads = nullptr;
VideoAds* g_video = nullptr;

// Made on first use and never destroyed: code running during static destruction may still ask.
template <class T>
T& fallback() {
  static T* made = new T;
  return *made;
}

// Read afresh at every use, so changing the setting affects the next load or readiness check but
// not an advert that has already loaded.
bool loadsFail() { return eng::Settings::get().boolValue("ads.fail_loads"); }

std::string sizeText(AdSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The lambda takes unsigned char because isdigit is undefined for negative char values. "1234567"
// passes; "123456" and "12345a7" do not.
bool isSevenDigits(const std::string& id) {
  return id.size() == 7 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// The pointer is checked on every call, so an install takes effect at the next one. Adverts
// created earlier stay with the network that made them.
MobileAds& ads() { return g_ads ? *g_ads : fallback<DesktopAds>(); }
VideoAds& videoAds() { return g_video ? *g_video : fallback<DesktopVideoAds>(); }
void installAds(MobileAds* a) { g_ads = a; }
void installVideoAds(VideoAds* v) { g_video = v; }

// ---------------------------------------------------------------------------------------------
// Desktop

class DesktopInterstitial final : public InterstitialAd {
 public:
  // Holds a plain reference, so the DesktopAds must outlive its interstitials.
  DesktopInterstitial(DesktopAds& owner, std::string unit) : owner_(owner), unit_(std::move(unit)) {}
  const std::string& adUnitId() const override { return unit_; }

  // A failed reload also discards an advert loaded before.
  void loadAd(const AdRequest&) override {
    if (unit_.empty()) {
      eng::logInfo("ads: interstitial without an ad unit; nothing loads");
      loaded_ = false;
    } else if (loadsFail()) {
      eng::logInfo("ads: interstitial " + unit_ + " failed to load (ads.fail_loads)");
      loaded_ = false;
    } else {
      eng::logInfo("ads: interstitial " + unit_ + " loaded");
      loaded_ = true;
    }
  }

  bool isLoaded() const override { return loaded_; }

  void show() override {
    if (!loaded_) {
      eng::logInfo("ads: interstitial " + unit_ + " is not loaded; nothing shown");
      return;
    }
    // An interstitial shows once; the game asks for a new one afterwards.
    loaded_ = false;
    owner_.showing_ = unit_;
    eng::logInfo("ads: showing interstitial " + unit_);
  }

 private:
  DesktopAds& owner_;
  std::string unit_;
  bool loaded_ = false;
};

namespace {

class DesktopBanner final : public BannerView {
 public:
  DesktopBanner(std::string unit, AdSize size, AdPosition position)
      : unit_(std::move(unit)), size_(size), position_(position) {}
  const std::string& adUnitId() const override { return unit_; }
  AdSize size() const override { return size_; }
  AdPosition position() const override { return position_; }
  bool isLoaded() const override { return loaded_; }

  void loadAd(const AdRequest&) override {
    loaded_ = !unit_.empty() && !loadsFail();
    eng::logInfo("ads: banner " + unit_ + " " + sizeText(size_) + (position_ == AdPosition::Top ? " top" : " bottom") +
                 (loaded_ ? " loaded" : " failed to load"));
  }

 private:
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
};

}  // namespace

// The flag is set first so that the callback already sees the network as initialised; it runs
// before this call returns.
void DesktopAds::initialize(std::function<void()> onComplete) {
  initialized_ = true;
  eng::logInfo("ads: primary network initialised");
  if (onComplete) onComplete();
}

std::shared_ptr<InterstitialAd> DesktopAds::createInterstitial(std::string adUnitId) {
  return std::make_shared<DesktopInterstitial>(*this, std::move(adUnitId));
}

std::shared_ptr<BannerView> DesktopAds::createBanner(std::string adUnitId, AdSize size, AdPosition position) {
  auto banner = std::make_shared<DesktopBanner>(std::move(adUnitId), size, position);
  // Expired entries are dropped here, which keeps the list from growing as banners are replaced.
  std::erase_if(banners_, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
  banners_.push_back(banner);
  return banner;
}

// Searches from the newest back: with A and B loaded and C created last but not loaded, B is
// returned. The pointer stays valid just as long as the game holds that banner, because the lock
// ends with the return.
const BannerView* DesktopAds::bannerOnScreen() const {
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
    if (auto b = it->lock(); b && b->isLoaded()) return b.get();
  return nullptr;
}

void DesktopVideoAds::initialize(std::string gameId, bool testMode) {
  // A rejected id leaves the flag as it was, so an earlier successful initialisation still stands.
  if (!isSevenDigits(gameId)) {
    eng::logWarning("ads: the video network's game id must be seven digits (ads.video_game_id), got \"" + gameId +
                    "\"; not initialised");
    return;
  }
  initialized_ = true;
  eng::logInfo("ads: video network initialised for game " + gameId + (testMode ? " (test mode)" : ""));
}

// The placement id plays no part: all placements are ready or none is.
bool DesktopVideoAds::isReady(const std::string&) const { return initialized_ && !loadsFail(); }

void DesktopVideoAds::show(const std::string& placementId) {
  if (!isReady(placementId)) {
    eng::logInfo("ads: video placement " + placementId + " is not ready; nothing shown");
    return;
  }
  showing_ = placementId;
  eng::logInfo("ads: showing video placement " + placementId);
}

}  // namespace platform
