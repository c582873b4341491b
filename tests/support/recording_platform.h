// Recording stand-ins for the platform's facilities, for tests only (the game never links
// them): each keeps every call and answers as the test tells it, the way the real facility would
// answer at its next poll.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/platform/ads.h"
#include "src/platform/android.h"
#include "src/platform/dialog.h"
#include "src/platform/http.h"
#include "src/platform/mail.h"
#include "src/platform/url_opener.h"

namespace test {

// ---- HTTP

// Answers from a table at the next poll(), as a server would, and keeps every request. A URL
// that is not in the table fails like an unreachable server.
class RecordingHttp final : public platform::Http {
 public:
  struct Sent {
    std::string url;
    platform::HttpKind kind;
  };

  // The server at `url` answers with `status` and `body` (for pictures: the file's bytes).
  void answer(std::string url, long status, std::string body);
  // Requests for `url` fail at network level with `error`.
  void failNetwork(std::string url, std::string error = "connection refused");
  // Requests for `url` never finish (a server that accepts and never answers).
  void hang(std::string url);

  platform::HttpHandle get(std::string url) override;
  platform::HttpHandle getPicture(std::string url) override;
  void poll() override;

  const std::vector<Sent>& sent() const { return sent_; }

 private:
  struct Reply {
    enum class Kind { Answer, Failure, Hang } kind;
    long status = 0;
    std::string body;  // or the failure's error
  };
  platform::HttpHandle start(std::string url, platform::HttpKind kind);

  std::map<std::string, Reply, std::less<>> replies_;
  std::vector<std::shared_ptr<platform::HttpRequest>> waiting_;
  std::vector<Sent> sent_;
};

// ---- Mail

// Keeps every mail and finishes it at the next poll(), sent or failing as told.
class RecordingMailer final : public platform::Mailer {
 public:
  // From now on mails fail with `error`; an empty error makes them go through again.
  void failWith(std::string error) { failure_ = std::move(error); }

  platform::MailHandle send(platform::MailMessage message) override;
  void poll() override;

  const std::vector<platform::MailMessage>& sent() const { return sent_; }

 private:
  std::string failure_;
  std::vector<platform::MailMessage> sent_;
  std::vector<std::shared_ptr<platform::MailSend>> waiting_;
};

// ---- Links

// Keeps the URLs.
class RecordingUrlOpener final : public platform::UrlOpener {
 public:
  bool open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// ---- Dialogs

// Keeps every dialog shown; the test presses its buttons.
class RecordingDialogs final : public platform::Dialogs {
 public:
  void show(std::string title, std::string message, std::string yes, std::string no,
            std::function<void(bool yes)> onClose) override;
  // Presses a button of the dialog shown `index`-th; each dialog answers once.
  void answer(size_t index, bool yes);

  std::vector<platform::DialogRequest> shown;

 private:
  std::vector<bool> answered_;
};

// ---- Android

// Apps installed by the test, every query kept, and a bridge that can be made to throw.
class RecordingPackageManager final : public platform::PackageManager {
 public:
  void install(std::string packageId, bool hasLauncher = true);
  // From now on every query throws platform::BridgeError(`message`); an empty message stops that.
  void failWith(std::string message) { failure_ = std::move(message); }

  std::optional<platform::Intent> getLaunchIntentForPackage(const std::string& packageId) const override;
  const std::vector<std::string>& queries() const { return queries_; }

 private:
  std::vector<platform::InstalledApp> apps_;
  std::string failure_;
  mutable std::vector<std::string> queries_;
};

// ---- Adverts

class RecordingAds;

class RecordingInterstitial final : public platform::InterstitialAd {
 public:
  RecordingInterstitial(RecordingAds& owner, std::string unit) : owner_(owner), unit_(std::move(unit)) {}
  const std::string& adUnitId() const override { return unit_; }
  void loadAd(const platform::AdRequest& request) override;
  bool isLoaded() const override { return loaded_; }
  void show() override;

  int loads = 0;
  // Every show call, loaded or not.
  int shows = 0;
  std::vector<platform::AdRequest> requests;

 private:
  RecordingAds& owner_;
  std::string unit_;
  bool loaded_ = false;
};

class RecordingBanner final : public platform::BannerView {
 public:
  RecordingBanner(RecordingAds& owner, std::string unit, platform::AdSize size, platform::AdPosition position)
      : owner_(owner), unit_(std::move(unit)), size_(size), position_(position) {}
  const std::string& adUnitId() const override { return unit_; }
  platform::AdSize size() const override { return size_; }
  platform::AdPosition position() const override { return position_; }
  void loadAd(const platform::AdRequest& request) override;
  bool isLoaded() const override { return loaded_; }

  int loads = 0;

 private:
  RecordingAds& owner_;
  std::string unit_;
  platform::AdSize size_;
  platform::AdPosition position_;
  bool loaded_ = false;
};

class RecordingAds final : public platform::MobileAds {
 public:
  void initialize(std::function<void()> onComplete) override;
  std::shared_ptr<platform::InterstitialAd> createInterstitial(std::string adUnitId) override;
  std::shared_ptr<platform::BannerView> createBanner(std::string adUnitId, platform::AdSize size,
                                                     platform::AdPosition position) override;

  // Loads fail from now on (a phone without network), or go through again.
  bool failLoads = false;
  // When set, every show throws platform::BridgeError with this text.
  std::string showError;

  int initializeCalls = 0;
  std::vector<std::shared_ptr<RecordingInterstitial>> interstitials;  // in order of creation
  std::vector<std::shared_ptr<RecordingBanner>> banners;
  // Show calls over every interstitial so far.
  int shows() const;
  // Show calls on interstitials of one ad unit.
  int showsOf(const std::string& unit) const;
};

class RecordingVideoAds final : public platform::VideoAds {
 public:
  struct Init {
    std::string gameId;
    bool testMode;
  };

  bool isSupported() const override { return supported; }
  bool isInitialized() const override { return initialized; }
  void initialize(std::string gameId, bool testMode) override;
  bool isReady(const std::string& placementId) const override { return ready.count(placementId) != 0; }
  void show(const std::string& placementId) override;

  bool supported = true;
  bool initialized = false;
  std::set<std::string> ready;  // placements that report ready
  std::string showError;        // when set, every show throws platform::BridgeError with it
  std::vector<Init> inits;
  std::vector<std::string> shows;  // every show call, ready or not
};

}  // namespace test
