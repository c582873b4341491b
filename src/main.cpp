// Groundworks: the desktop entry point. Parses the command line and the settings, opens the
// preferences store and runs the game from the start scene.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/command_line.h"
#include "engine/app/headless.h"
#include "engine/app/settings.h"
#include "engine/app/window_app.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/screenshot.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/platform/game_settings.h"
#include "src/platform/platform.h"
#include "src/platform/prefs_store.h"
#include "src/scenes/prefabs/app_icon.h"
#include "src/scenes/scenes.h"
#include "src/state/graphics_quality.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

struct Options {
  bool help = false;
  bool headless = false;
  bool printPrefs = false;
  int frames = 600;
  std::string prefsDir;
  std::string settingsFile;
  std::vector<std::string> sets;
  std::string screenshot;
  double screenshotAt = 0;
  std::string frameLog;
  bool fullscreen = false;
  int level = 0;
  bool autopilot = false;
  std::string iconFile;
  int iconSize = 256;
};

bool parseSeconds(const std::string& text, double* out, std::string* why) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(v >= 0) || v > 1e6) {
    *why = "expected seconds (0 or more), got '" + text + "'";
    return false;
  }
  *out = v;
  return true;
}

bool parseInt(const std::string& text, int minimum, int* out, std::string* why) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < minimum || v > 100000000) {
    *why = "expected a whole number of at least " + std::to_string(minimum) + ", got '" + text + "'";
    return false;
  }
  *out = int(v);
  return true;
}

std::string settingsHelp() {
  std::string out = "\nSettings (--settings FILE with KEY=VALUE lines, or --set KEY=VALUE):\n";
  for (const eng::SettingSpec& s : eng::Settings::get().all()) {
    out += "  " + s.key + " = " + (s.secret ? "(secret, empty by default)" : "\"" + s.defaultValue + "\"") + "\n";
    out += "      " + s.help + "\n";
  }
  return out;
}

// Declares every option of the command line, each writing into `opt`.
void declareOptions(eng::CommandLine& cl, Options& opt) {
  cl.flag("help", "show this help, every option and every setting with its default", &opt.help);
  cl.flag("headless", "run without a window, GL or sound for --frames frames of 1/60 s, then print the scene",
          &opt.headless);
  cl.value("frames", "N", "frames to run headless (default 600)",
           [&](const std::string& v, std::string* why) { return parseInt(v, 0, &opt.frames, why); });
  cl.value("prefs", "DIR", "keep the saved preferences in DIR instead of the user's data folder",
           [&](const std::string& v, std::string*) { return opt.prefsDir = v, true; });
  cl.flag("print-prefs", "print every stored preference as KEY=VALUE, one a line, and exit", &opt.printPrefs);
  cl.value("screenshot", "FILE", "render normally, write a PNG of the frame at the game time --at gives, then exit",
           [&](const std::string& v, std::string*) { return opt.screenshot = v, true; });
  cl.value("at", "SECONDS", "game time of the --screenshot frame (default 0)",
           [&](const std::string& v, std::string* why) { return parseSeconds(v, &opt.screenshotAt, why); });
  cl.value("frame-log", "FILE", "write each frame's start (ms since the process began), its length in ms and its scene to FILE",
           [&](const std::string& v, std::string*) { return opt.frameLog = v, true; });
  cl.value("level", "N", "store N as the chosen level and open the play scene at once (development)",
           [&](const std::string& v, std::string* why) { return parseInt(v, 1, &opt.level, why); });
  cl.flag("autopilot", "let the autopilot play: it dismisses the help and drives each level's route", &opt.autopilot);
  cl.value("write-icon", "FILE", "write the game's icon as a PNG (for the desktop's menu) and exit",
           [&](const std::string& v, std::string*) { return opt.iconFile = v, true; });
  cl.value("icon-size", "N", "width and height of the --write-icon PNG, 16 to 1024 pixels (default 256)",
           [&](const std::string& v, std::string* why) {
             if (!parseInt(v, 16, &opt.iconSize, why)) return false;
             if (opt.iconSize <= 1024) return true;
             *why = "expected at most 1024 pixels, got '" + v + "'";
             return false;
           });
  cl.flag("fullscreen", "start in fullscreen (F11 toggles it)", &opt.fullscreen);
  cl.value("settings", "FILE", "read settings from FILE (KEY=VALUE lines, # comments)",
           [&](const std::string& v, std::string*) { return opt.settingsFile = v, true; });
  cl.value("set", "KEY=VALUE", "override one setting (after --settings; may be repeated)",
           [&](const std::string& v, std::string*) { return opt.sets.push_back(v), true; });
}

// Reads --settings, then each --set over it; false after saying why on a bad file or pair.
bool applySettings(const Options& opt) {
  eng::Settings& settings = eng::Settings::get();
  std::string error;
  if (!opt.settingsFile.empty() && !settings.loadFile(opt.settingsFile, &error)) {
    std::fprintf(stderr, "groundworks: %s\n", error.c_str());
    return false;
  }
  for (const std::string& s : opt.sets)
    if (!settings.setFromText(s, &error)) {
      std::fprintf(stderr, "groundworks: --set: %s\n", error.c_str());
      return false;
    }
  return true;
}

// Plays from the start scene, or from the chosen level, until the window closes or the headless
// frames are run; returns the exit status. The world ends before the store it writes to.
int play(const Options& opt, platform::PrefsStore& store) {
  eng::World world;
  world.module<platform::FrameHook>();
  world.module<GraphicsQualityHook>();
  registerGameScenes(world);
  Autopilot::enabled = opt.autopilot;
  if (opt.level > 0) {
    store.setInt(keys::CurrentLevel, opt.level);
    world.loadSceneNow(scenes::MainLevel);
  } else {
    world.loadSceneNow(scenes::StartPosition);
  }
  if (opt.headless) {
    eng::runHeadless(world, opt.frames);
    std::printf("scene: %s\n", world.activeScene()->name().c_str());
    std::fflush(stdout);
    return 0;
  }
  eng::WindowOptions window;
  window.fullscreen = opt.fullscreen;
  window.screenshotPath = opt.screenshot;
  window.screenshotAtSeconds = opt.screenshotAt;
  window.iconSize = 64;
  window.iconRgba = kit::paintAppIcon(window.iconSize);
  window.frameLogPath = opt.frameLog;
  return eng::runWindowed(world, window);
}

}  // namespace

int main(int argc, char** argv) {
  declareGameSettings();
  Options opt;
  eng::CommandLine cl("groundworks", "A construction-vehicle game: drive, park, build the road.");
  declareOptions(cl, opt);
  std::string error;
  if (!cl.parse(argc, argv, &error)) {
    std::fprintf(stderr, "groundworks: %s\n", error.c_str());
    return 2;
  }
  if (opt.help) {
    std::printf("%s%s", cl.help().c_str(), settingsHelp().c_str());
    return 0;
  }
  if (!opt.iconFile.empty())
    return eng::writePng(opt.iconFile, kit::paintAppIcon(opt.iconSize), opt.iconSize, opt.iconSize, 4) ? 0 : 1;
  if (!applySettings(opt)) return 2;

  std::string folder = opt.prefsDir.empty() ? platform::defaultPrefsFolder() : opt.prefsDir;
  platform::FilePrefsStore store(folder);
  setPrefs(&store);
  if (opt.printPrefs) {
    for (auto& [key, value] : store.entries()) std::printf("%s=%s\n", key.c_str(), value.c_str());
    return 0;
  }

  platform::FileNotifications notifications(folder);
  platform::install({.notifications = &notifications});
  notifications.takeDue(platform::device().now());  // the ones that fell due while away
  int status = play(opt, store);
  setPrefs(nullptr);
  platform::install({});
  return status;
}
