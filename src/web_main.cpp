// Groundworks in a browser: the page's address gives the options and settings, the stores live
// in IndexedDB, and the browser runs the frames. Everything made here lives as long as the page.
//
// The query takes level=N, autopilot=1 and print-prefs=1 (as --level, --autopilot and
// --print-prefs do on the desktop) and any setting by its key (remote.game_url=...). Secret
// settings never come from an address, and settings come from it only on a page served from
// this machine: a link to a published page must not be able to point the game at another server.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/settings.h"
#include "engine/app/web/web_app.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/platform/game_settings.h"
#include "src/platform/page_query.h"
#include "src/platform/platform.h"
#include "src/platform/prefs_store.h"
#include "src/platform/web/synced_storage.h"
#include "src/scenes/scenes.h"
#include "src/state/prefs.h"

extern "C" {
char* gw_page_query();
char* gw_page_host();
}

namespace {

struct PageOptions {
  int level = 0;
  bool autopilot = false;
  bool printPrefs = false;
};

std::string takeText(char* text) {
  std::string out = text;
  std::free(text);
  return out;
}

bool on(const std::string& v) { return v.empty() || v == "1" || v == "true" || v == "yes" || v == "on"; }

bool isSecret(const std::string& key) {
  for (const eng::SettingSpec& s : eng::Settings::get().all())
    if (s.key == key) return s.secret;
  return false;
}

// Applies the page address's options and settings; what cannot be taken is logged and skipped.
PageOptions readPage() {
  PageOptions opt;
  eng::Settings& settings = eng::Settings::get();
  bool loopback = platform::isLoopbackHost(takeText(gw_page_host()));
  for (const auto& [key, value] : platform::parseQuery(takeText(gw_page_query()))) {
    if (key == "level") {
      opt.level = std::atoi(value.c_str());
      if (opt.level < 1) eng::logWarning("web: level=" + value + " is no level; starting at the start scene");
    } else if (key == "autopilot") {
      opt.autopilot = on(value);
    } else if (key == "print-prefs") {
      opt.printPrefs = on(value);
    } else if (!settings.isDeclared(key)) {
      eng::logWarning("web: unknown option or setting in the address: " + key);
    } else if (isSecret(key)) {
      eng::logWarning("web: " + key + " is a secret and is not taken from the address");
    } else if (!loopback) {
      eng::logWarning("web: " + key + " is taken from the address only on a page served from this machine");
    } else {
      settings.set(key, value);
    }
  }
  return opt;
}

}  // namespace

int main() {
  declareGameSettings();
  // The build's own settings (scripts/web-build --settings FILE), under those of the address.
  std::string error;
  if (std::filesystem::exists("/settings.txt") && !eng::Settings::get().loadFile("/settings.txt", &error))
    eng::logError("web: " + error);
  PageOptions opt = readPage();

  auto* files = new platform::FilePrefsStore(platform::kWebStorageFolder);
  auto* store = new platform::SyncedPrefsStore(*files);
  setPrefs(store);
  if (opt.printPrefs) {
    for (auto& [key, value] : store->entries()) std::printf("%s=%s\n", key.c_str(), value.c_str());
    std::fflush(stdout);
    return 0;
  }
  auto* schedule = new platform::FileNotifications(platform::kWebStorageFolder);
  auto* notifications = new platform::SyncedNotifications(*schedule);
  platform::install({.notifications = notifications});
  notifications->takeDue(platform::device().now());  // the ones that fell due while away

  auto* world = new eng::World;
  startGame(*world, opt.level, opt.autopilot);
  return eng::startInBrowser(*world, {}) ? 0 : 1;
}
