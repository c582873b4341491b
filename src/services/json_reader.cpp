#include "src/services/json_reader.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/platform/platform.h"
#include "src/services/config_text.h"
#include "src/services/game_promotion.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

// Beyond the http time-out, for a facility that overshoots it a little.
constexpr double kOverdueGrace = 2.0;
constexpr double kDefaultTimeout = 10.0;

double timeoutSeconds() {
  double t = eng::Settings::get().floatValue("http.timeout_s");
  return t > 0 ? t : kDefaultTimeout;
}

using configtext::Record;

// One key of the configuration: where its value goes. False if the value does not convert.
struct Key {
  std::string_view name;
  bool common;  // also read from the common document
  bool (*apply)(const std::string& value);
};

template <std::string HubState::*Field>
bool text(const std::string& v) {
  VentroData::hub().*Field = v;
  return true;
}

template <float HubState::*Field>
bool seconds(const std::string& v) {
  std::optional<float> f = configtext::parseFloat(v);
  if (f) VentroData::hub().*Field = *f;
  return f.has_value();
}

bool rateAt(const std::string& v) {
  std::optional<int32_t> n = configtext::parseInt(v);
  if (n) VentroData::hub().RateAtNum = *n;
  return n.has_value();
}

// The gap goes to the hub's running countdown too, which restarts at the new value.
bool gap(const std::string& v) {
  std::optional<float> f = configtext::parseFloat(v);
  if (!f) return false;
  VentroData::hub().MAddDelay = *f;
  if (VentroData* hub = VentroData::hub().mee) hub->Addtoadddelay = *f;
  return true;
}

const std::vector<Key>& configurationKeys() {
  using V = HubState;
  static const std::vector<Key> keys = {
      {"needMenuAd", false, text<&V::NeedMenuAd>},
      {"needBannerAd", false, text<&V::NeedBannerAd>},
      {"forceOpen", false, text<&V::forceOpen>},
      {"isinSale", false, text<&V::isinSale>},
      {"infomsg", false, text<&V::infomsg>},
      {"showads", false, text<&V::showads>},
      {"NeedRate", false, text<&V::NeedRate>},
      {"policylink", false, text<&V::policylink>},
      {"ProirtyOrder", false, text<&V::ProirtyOrder>},
      {"RewardProirtyOrder", false, text<&V::Reward_ProirtyOrder>},
      {"Ratenum", false, rateAt},
      {"AddtoAddDelay", false, gap},
      {"AddDelay_lc", false, seconds<&V::AddDelay_lc>},
      {"AddDelay_ls", false, seconds<&V::AddDelay_ls>},
      {"AddDelay_lf", false, seconds<&V::AddDelay_lf>},
      {"showexternalad", true, text<&V::MenuAdUrl>},
      {"showexternalad2", true, text<&V::MenuAd2Url>},
      {"externalimage", true, text<&V::MenuAdImage>},
      {"addtitle", true, text<&V::addtitle>},
  };
  return keys;
}

// Applies the records in order, the later of two equal keys winning; stops at the first value
// that does not convert, keeping what was applied before it.
bool applyRecords(const std::vector<Record>& records, bool commonOnly, std::string& fault) {
  for (const Record& r : records) {
    eng::logInfo(r.key + "  == " + r.value);
    for (const Key& k : configurationKeys()) {
      if (k.name != r.key || (commonOnly && !k.common)) continue;
      if (!k.apply(r.value)) {
        fault = "\"" + r.key + "\" has the value \"" + r.value + "\", which is not a number";
        return false;
      }
    }
  }
  return true;
}

// Reads and applies a document; false (with the fault logged) if it was not one of ours.
bool applyDocument(const std::string& body, bool commonOnly, bool applyAny) {
  std::string fault;
  std::vector<Record> records = configtext::readRecords(body, fault);
  if (applyAny) applyRecords(records, commonOnly, fault);
  if (fault.empty()) return true;
  eng::logError("Configuration unusable: " + fault + "; going on with the values read so far");
  return false;
}

void logFailure(const std::string& error) {
  eng::logWarning("Download Error: " + error);
  eng::logWarning("Using stale data version: " + prefs().getString(keys::LastDataDownloaded));
}

std::string failureOf(const platform::HttpHandle& request) {
  return request->done() ? request->error() : overdueError();
}

// The start scene's way out when no promotion is shown: on to the splash scene, with the
// adverts set up as far as the configuration allows.
void goOnWithoutPromotion() {
  VentroData* hub = VentroData::hub().mee;
  if (hub && hub->logo) hub->logo->setActive(false);
  eng::loadScene(scenes::SplashPosition);
  if (hub) hub->StartIntilizeAds();
}

}  // namespace

std::function<bool()> answeredOrOverdue(const platform::HttpHandle& request) {
  double limit = timeoutSeconds() + kOverdueGrace;
  return [request, limit] { return request->done() || request->secondsOpen() >= limit; };
}

std::string overdueError() {
  return "no answer within " + std::to_string(int(timeoutSeconds() + kOverdueGrace)) + " s";
}

JsonReader::JsonReader()
    : Json_MGameUrl(eng::Settings::get().value("remote.game_url")),
      Json_CommonUrl(eng::Settings::get().value("remote.common_url")) {
  method("StartData", &JsonReader::StartData);
}

void JsonReader::Awake() { _instance = this; }

void JsonReader::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void JsonReader::StartData() { startRoutine(DownloadGameData()); }

eng::Routine JsonReader::DownloadGameData() {
  co_await eng::endOfFrame();
  platform::HttpHandle request = platform::http().get(Json_MGameUrl);
  const std::function<bool()> ready = answeredOrOverdue(request);
  co_await eng::waitUntil([&ready] { return ready(); });  // by reference: see waitUntil

  if (!request->done() || request->failed()) {
    IsNetAvailable = false;
    logFailure(failureOf(request));
    if (GamePromotion* promotion = GamePromotion::mee)
      promotion->ShowMenuAd();
    else
      goOnWithoutPromotion();
    co_return;
  }

  // Whatever the status: a server that answers with an error page still answered.
  IsNetAvailable = true;
  eng::logInfo("Download Json success");
  eng::logInfo("Data: " + request->body());
  if (!applyDocument(request->body(), /*commonOnly=*/false, /*applyAny=*/true)) {
    goOnWithoutPromotion();
    co_return;
  }
  if (VentroData::hub().NeedMenuAd == "yes")
    startRoutine(DownloadCommonGameData());
  else
    goOnWithoutPromotion();
}

eng::Routine JsonReader::DownloadCommonGameData() {
  co_await eng::endOfFrame();
  platform::HttpHandle request = platform::http().get(Json_CommonUrl);
  const std::function<bool()> ready = answeredOrOverdue(request);
  co_await eng::waitUntil([&ready] { return ready(); });  // by reference: see waitUntil

  if (!request->done() || request->failed()) {
    logFailure(failureOf(request));
    // Without the common document there is no promotion to show; leave as without one.
    goOnWithoutPromotion();
    co_return;
  }

  eng::logInfo("Download Json success " + VentroData::hub().MenuAdUrl);
  // The game's own document decides: a real package under "showexternalad" keeps its own
  // promotion, "null" takes it from the common document.
  bool takeCommon = VentroData::hub().NeedMenuAd == "yes" && VentroData::hub().MenuAdUrl == "null";
  if (!applyDocument(request->body(), /*commonOnly=*/true, takeCommon)) {
    goOnWithoutPromotion();
    co_return;
  }
  eng::logInfo("Download Json success  " + VentroData::hub().MenuAdImage);

  if (LoadImageData* loader = LoadImageData::mee)
    loader->LoadImageNow(VentroData::hub().MenuAdImage, VentroData::hub().MenuAd_Image);
  else if (GamePromotion* promotion = GamePromotion::mee)
    promotion->ShowMenuAd();  // no picture loader: the panel goes up without its picture
  else
    goOnWithoutPromotion();
  if (VentroData* hub = VentroData::hub().mee) hub->StartIntilizeAds();
}
