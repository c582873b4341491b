/*
 * Queues HTTP requests and mails when they are started and settles them in poll(), while dialogs,
 * package queries and adverts respond within the call itself. The outcome comes from settings the
 * test makes beforehand, such as the reply table, failure texts and flags. Calls are recorded
 * before any configured error is thrown, so a failed call still shows up in the records.
 */
#include "tests/support/recording_platform.h"

namespace test {

using namespace platform;

// ---- HTTP

void RecordingHttp::answer(std::string url, long status, std::string body) {
  replies_[std::move(url)] = Reply{Reply::Kind::Answer, status, std::move(body)};
}

void RecordingHttp::failNetwork(std::string url, std::string error) {
  replies_[std::move(url)] = Reply{Reply::Kind::Failure, 0, std::move(error)};
}

void RecordingHttp::hang(std::string url) { replies_[std::move(url)] = Reply{Reply::Kind::Hang, 0, {}}; }

HttpHandle RecordingHttp::get(std::string url) { return start(std::move(url), HttpKind::Text); }
HttpHandle RecordingHttp::getPicture(std::string url) { return start(std::move(url), HttpKind::Picture); }

HttpHandle RecordingHttp::start(std::string url, HttpKind kind) {
  // The URL is copied here because the next line moves it away.
  sent_.push_back({url, kind});
  auto request = std::make_shared<HttpRequest>(std::move(url), kind);
  // An empty URL fails at once and never waits for poll(), though it is still recorded as sent.
  if (request->url().empty()) {
    request->fail(kOffline);
    logOutcome(*request);
  } else {
    waiting_.push_back(request);
  }
  return request;
}

void RecordingHttp::poll() {
  std::vector<std::shared_ptr<HttpRequest>> still;
  for (auto& request : waiting_) {
    // The reply is looked up at poll time, so one set after get() still counts, and a hanging
    // request finishes once its URL is given another reply.
    auto it = replies_.find(request->url());
    if (it == replies_.end()) {
      request->fail("connection refused (no answer set for this address)");
    } else if (it->second.kind == Reply::Kind::Hang) {
      still.push_back(request);
      continue;
    } else if (it->second.kind == Reply::Kind::Failure) {
      request->fail(it->second.body);
    } else {
      request->answer(it->second.status, it->second.body);
    }
    logOutcome(*request);
  }
  waiting_ = std::move(still);
}

// ---- Mail

MailHandle RecordingMailer::send(MailMessage message) {
  // The subject is read before the message is moved into sent_.
  auto handle = std::make_shared<MailSend>(message.subject);
  std::string why = prepareMail(message);
  sent_.push_back(std::move(message));
  // A mail that prepareMail objects to is finished right away with that reason, yet stays in
  // sent_.
  if (!why.empty()) {
    handle->finish(false, why);
    logFinished(*handle);
  } else {
    waiting_.push_back(handle);
  }
  return handle;
}

void RecordingMailer::poll() {
  for (auto& handle : waiting_) {
    // failure_ is read now, so failWith() also affects mails sent before it was called.
    handle->finish(failure_.empty(), failure_);
    logFinished(*handle);
  }
  waiting_.clear();
}

// ---- Dialogs

void RecordingDialogs::show(std::string title, std::string message, std::string yes, std::string no,
                            std::function<void(bool yes)> onClose) {
  shown.push_back({std::move(title), std::move(message), std::move(yes), std::move(no), std::move(onClose)});
  // Grows in step with `shown`, so one index fits both.
  answered_.push_back(false);
}

void RecordingDialogs::answer(size_t index, bool yes) {
  if (index >= shown.size() || answered_[index]) return;
  // Marked before the callback runs, so a nested answer to the same dialog does nothing.
  answered_[index] = true;
  auto onClose = shown[index].onClose;  // a copy: the callback may show another dialog
  if (onClose) onClose(yes);
}

// ---- Android

void RecordingPackageManager::install(std::string packageId, bool hasLauncher) {
  apps_.push_back({std::move(packageId), hasLauncher});
}

std::optional<Intent> RecordingPackageManager::getLaunchIntentForPackage(const std::string& packageId) const {
  queries_.push_back(packageId);
  if (!failure_.empty()) throw BridgeError(failure_);
  return launchIntent(apps_, packageId);
}

// ---- Adverts

void RecordingInterstitial::loadAd(const AdRequest& request) {
  ++loads;
  requests.push_back(request);
  // A failed load also clears the result of an earlier successful one.
  loaded_ = !owner_.failLoads;
}

void RecordingInterstitial::show() {
  ++shows;
  // Throwing here leaves loaded_ as it was; only a show that succeeds uses up the ad.
  if (!owner_.showError.empty()) throw BridgeError(owner_.showError);
  loaded_ = false;
}

void RecordingBanner::loadAd(const AdRequest&) {
  ++loads;
  loaded_ = !owner_.failLoads;
}

void RecordingAds::initialize(std::function<void()> onComplete) {
  ++initializeCalls;
  // Completion is reported before initialize() returns, not at a later poll.
  if (onComplete) onComplete();
}

std::shared_ptr<InterstitialAd> RecordingAds::createInterstitial(std::string adUnitId) {
  // The advert keeps a reference to this object, which must therefore outlive its use.
  interstitials.push_back(std::make_shared<RecordingInterstitial>(*this, std::move(adUnitId)));
  return interstitials.back();
}

std::shared_ptr<BannerView> RecordingAds::createBanner(std::string adUnitId, AdSize size, AdPosition position) {
  banners.push_back(std::make_shared<RecordingBanner>(*this, std::move(adUnitId), size, position));
  return banners.back();
}

int RecordingAds::shows() const {
  int n = 0;
  for (const auto& i : interstitials) n += i->shows;
  return n;
}

// Sums over separate objects: two interstitials of one unit shown 2 and 1 times give 3.
int RecordingAds::showsOf(const std::string& unit) const {
  int n = 0;
  for (const auto& i : interstitials)
    if (i->adUnitId() == unit) n += i->shows;
  return n;
}

void RecordingVideoAds::initialize(std::string gameId, bool testMode) {
  inits.push_back({std::move(gameId), testMode});
  initialized = true;
}

void RecordingVideoAds::show(const std::string& placementId) {
  // Recorded without consulting `ready` or `initialized`.
  shows.push_back(placementId);
  if (!showError.empty()) throw BridgeError(showError);
}

}  // namespace test
