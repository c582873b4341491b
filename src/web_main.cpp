// Groundworks in a browser: the page's address gives the options and settings, the stores live
// in IndexedDB, and the browser runs the frames. Everything made here lives as long as the page.
//
// The query takes level=N, autopilot=1 and print-prefs=1 (as --level, --autopilot and
// --print-prefs do on the desktop) and any setting by its key (remote.game_url=...), both only
// on a page served from this machine (see readPageQuery); secret settings never.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/settings.h"
#include "engine/app/web/web_app.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/game_options.h"
#include "src/platform/game_settings.h"
#include "src/platform/page_query.h"
#include "src/platform/platform.h"
#include "src/platform/prefs_store.h"
#include "src/platform/web/synced_storage.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/scenes.h"
#include "src/state/prefs.h"

extern "C" {
char* gw_page_query();
char* gw_page_host();
}

namespace {

std::string takeText(char* text) {
  std::string out = text;
  std::free(text);
  return out;
}

bool on(const std::string& v) { return v.empty() || v == "1" || v == "true" || v == "yes" || v == "on"; }

// The command line that the page address's options stand for: level=N as --level N, and
// autopilot and print-prefs (given as "1" or with no value) as those flags.
std::vector<std::string> pageArguments(const platform::QueryPairs& options) {
  std::vector<std::string> args{"groundworks"};
  for (const auto& [key, value] : options) {
    if (key == "level") {
      args.insert(args.end(), {"--level", value});
    } else if (on(value)) {
      args.push_back("--" + key);
    } else {
      eng::logWarning("web: " + key + "=" + value + " is not taken; give it as " + key + "=1");
    }
  }
  return args;
}

// Applies the page address's options (as the desktop's command line reads them) and settings;
// what cannot be taken is logged and skipped.
GameOptions readPage() {
  eng::Settings& settings = eng::Settings::get();
  bool loopback = platform::isLoopbackHost(takeText(gw_page_host()));
  platform::PageRequest page = platform::readPageQuery(takeText(gw_page_query()), loopback, settings);
  for (const std::string& line : page.refused) eng::logWarning(line);
  for (const auto& [key, value] : page.settings)
    if (!settings.set(key, value)) eng::logWarning("web: " + key + "=" + value + " is not taken");
  GameOptions opt;
  eng::CommandLine cl("groundworks", "");
  declareOptions(cl, opt);
  std::vector<std::string> args = pageArguments(page.options);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::string error;
  if (!cl.parse(int(argv.size()), argv.data(), &error)) {
    eng::logWarning("web: the address's options are not taken: " + error);
    return GameOptions{};
  }
  return opt;
}

}  // namespace

int main() {
  declareGameSettings();
  useLevels(allLevels());
  // The build's own settings (scripts/web-build --settings FILE), under those of the address.
  std::string error;
  if (std::filesystem::exists("/settings.txt") && !eng::Settings::get().loadFile("/settings.txt", &error))
    eng::logError("web: " + error);
  GameOptions opt = readPage();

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
  // Tests on this machine read the buttons' places from the page; a published page keeps them.
  bool loopback = platform::isLoopbackHost(takeText(gw_page_host()));
  return eng::startInBrowser(*world, {.layoutQuery = loopback}) ? 0 : 1;
}
