// The two advert networks as the game sees them: the primary network (interstitials and a
// banner) and the video network (full-screen placements). On the phone these are the networks'
// SDKs behind the Android bridge, whose calls can throw BridgeError; callers catch it, because a
// broken advert must never take a level down with it.
//
// The desktop has no networks: DesktopAds and DesktopVideoAds log what would happen and keep the
// state an overlay can draw (the banner on screen, the advert showing). The setting
// ads.fail_loads makes every load fail, as on a phone without network.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What goes with a load. The game never sets keywords or targeting: every request is the
// default one.
struct AdRequest {
  std::vector<std::string> keywords;
};

// A banner's size in the SDK's density-independent units.
struct AdSize {
  int width = 0;
  int height = 0;
  bool operator==(const AdSize&) const = default;
  // The SDK's standard phone banner.
  static constexpr AdSize standardBanner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

// One interstitial of the primary network: created for an ad unit, loaded once, shown once.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual const std::string& adUnitId() const = 0;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the advert if it has loaded; an unloaded one shows nothing.
  virtual void show() = 0;
};

// A banner of the primary network, shown where it was placed as soon as it has loaded.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual const std::string& adUnitId() const = 0;
  virtual AdSize size() const = 0;
  virtual AdPosition position() const = 0;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
};

class MobileAds {
 public:
  virtual ~MobileAds() = default;
  // Starts the SDK; `onComplete` runs once it is ready (the desktop: at once).
  virtual void initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId) = 0;
  virtual std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position) = 0;
};

class VideoAds {
 public:
  virtual ~VideoAds() = default;
  virtual bool isSupported() const = 0;
  virtual bool isInitialized() const = 0;
  // `gameId` is the app's seven-digit identifier at the video network.
  virtual void initialize(std::string gameId, bool testMode) = 0;
  virtual bool isReady(const std::string& placementId) const = 0;
  // Shows the placement if it is ready; otherwise nothing.
  virtual void show(const std::string& placementId) = 0;
};

// The installed networks, or the desktop's, made on first use.
MobileAds& ads();
VideoAds& videoAds();
// Installs `a` (not owned; it must outlive its use); nullptr goes back to the desktop's.
void installAds(MobileAds* a);
void installVideoAds(VideoAds* v);

// ---------------------------------------------------------------------------------------------
// Desktop

class DesktopAds final : public MobileAds {
 public:
  void initialize(std::function<void()> onComplete) override;
  std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId) override;
  std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position) override;

  bool initialized() const { return initialized_; }
  // For an overlay: the ad unit of the interstitial being shown (empty when none), until it is
  // dismissed.
  const std::string& showing() const { return showing_; }
  void dismiss() { showing_.clear(); }
  // For an overlay: the latest banner that has loaded, or null.
  const BannerView* bannerOnScreen() const;

 private:
  friend class DesktopInterstitial;
  bool initialized_ = false;
  std::string showing_;
  std::vector<std::weak_ptr<BannerView>> banners_;
};

class DesktopVideoAds final : public VideoAds {
 public:
  bool isSupported() const override { return true; }
  bool isInitialized() const override { return initialized_; }
  void initialize(std::string gameId, bool testMode) override;
  bool isReady(const std::string& placementId) const override;
  void show(const std::string& placementId) override;

  // For an overlay: the placement being shown (empty when none), until it is dismissed.
  const std::string& showing() const { return showing_; }
  void dismiss() { showing_.clear(); }

 private:
  bool initialized_ = false;
  std::string showing_;
};

}  // namespace platform
