/*
 * Turns command-line text into the fields of a GameOptions. Each option is declared with its help
 * text and either a bool to set or a callback for its value; the fields change only when the
 * caller then parses with the same command line object. Numbers pass through two local helpers
 * that check the whole text and its range before storing, while file names, folders and KEY=VALUE
 * texts are stored as they come.
 */
#include "src/game_options.h"

#include <cstdlib>

#include "src/level/level_table.h"

namespace {

// A refusal fills `why` and leaves `out` as it was, so the option keeps its earlier value.
bool parseSeconds(const std::string& text, double* out, std::string* why) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it can't use, so "5s" leaves `end` on the s and is
  // refused; empty text needs its own test because `end` is then already at the terminator.
  // Writing !(v >= 0) also catches NaN, which v < 0 would let through, and the upper bound catches
  // infinity.
  if (text.empty() || *end != '\0' || !(v >= 0) || v > 1e6) {
    *why = "expected seconds (0 or more), got '" + text + "'";
    return false;
  }
  *out = v;
  return true;
}

bool parseInt(const std::string& text, int minimum, int maximum, int* out, std::string* why) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // On overflow strtol returns the nearest limit of long, which lies outside the bounds passed in
  // this file, so a huge number is refused and the cast below loses nothing. Base 10 reads "010"
  // as 10 and stops at the x of "0x10".
  if (text.empty() || *end != '\0' || v < minimum || v > maximum) {
    *why = "expected a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum) + ", got '" +
           text + "'";
    return false;
  }
  *out = int(v);
  return true;
}

}  // namespace

// The options keep pointers and references into `opt`, so it must outlive the parse.
void declareOptions(eng::CommandLine& cl, GameOptions& opt) {
  cl.flag("help", "show this help, every option and every setting with its default", &opt.help);
  cl.flag("version", "print the game's version and exit", &opt.version);
  cl.flag("headless", "run without a window, GL or sound for --frames frames of 1/60 s, then print the scene",
          &opt.headless);
  cl.value("frames", "N", "frames to run headless (default 600)",
           [&](const std::string& v, std::string* why) {
             // The comma operator sets framesGiven first, then returns parseInt's verdict; the
             // flag tells an explicit 600 from the default.
             return opt.framesGiven = true, parseInt(v, 0, 100000000, &opt.frames, why);
           });
  cl.value("prefs", "DIR", "keep the saved preferences in DIR instead of the user's data folder",
           [&](const std::string& v, std::string*) { return opt.prefsDir = v, true; });
  cl.flag("print-prefs", "print every stored preference as KEY=VALUE, one a line, and exit", &opt.printPrefs);
  cl.value("screenshot", "FILE", "render normally, write a PNG of the first frame at or after --at, then exit",
           [&](const std::string& v, std::string*) { return opt.screenshot = v, true; });
  cl.value("at", "SECONDS", "real seconds from the start to the --screenshot frame (default 0)",
           [&](const std::string& v, std::string* why) { return parseSeconds(v, &opt.screenshotAt, why); });
  cl.value("frame-log", "FILE",
           "write each frame's start (ms since the process began; headless: on the run's own clock), its "
           "length in ms and its scene to FILE",
           [&](const std::string& v, std::string*) { return opt.frameLog = v, true; });
  cl.value("sound-out", "FILE",
           "with --headless: write what the game mixes to FILE, a stereo WAV of 32-bit floats at 48 kHz",
           [&](const std::string& v, std::string*) { return opt.soundOut = v, true; });
  // Starting at 1 leaves the default 0 free to mean that no level was asked for.
  cl.value("level", "N", "store N as the chosen level and open the play scene at once (development)",
           [&](const std::string& v, std::string* why) { return parseInt(v, 1, kLevelCount, &opt.level, why); });
  cl.flag("autopilot", "let the autopilot play: it dismisses the help and drives each level's route", &opt.autopilot);
  cl.flag("campaign",
          "from the start scene, play every level in turn through the menus (with --autopilot): one line a "
          "level, then the final scene and TotalLevelsUnlocked",
          &opt.campaign);
  cl.value("script", "FILE",
           "feed input from FILE, one event a line at a frame number: FRAME tap NAME, FRAME drag NAME DX DY "
           "FRAMES, FRAME key down|up KEY, FRAME axis AXIS VALUE, FRAME button BUTTON down|up, FRAME pause on|off",
           [&](const std::string& v, std::string*) { return opt.scriptFile = v, true; });
  cl.value("record", "FILE",
           "write everything that reaches the game to FILE (input, network answers, the seed, the stored "
           "preferences) and print the final state's hash",
           [&](const std::string& v, std::string*) { return opt.recordFile = v, true; });
  cl.value("replay", "FILE",
           "play a --record file back without a network, then print `state hash: HEX` (the recorded run's)",
           [&](const std::string& v, std::string*) { return opt.replayFile = v, true; });
  cl.value("write-icon", "FILE", "write the game's icon as a PNG (for the desktop's menu) and exit",
           [&](const std::string& v, std::string*) { return opt.iconFile = v, true; });
  cl.value("icon-size", "N", "width and height of the --write-icon PNG, 16 to 1024 pixels (default 256)",
           [&](const std::string& v, std::string* why) { return parseInt(v, 16, 1024, &opt.iconSize, why); });
  cl.flag("fullscreen", "start in fullscreen (F11 toggles it)", &opt.fullscreen);
  cl.value("settings", "FILE", "read settings from FILE (KEY=VALUE lines, # comments)",
           [&](const std::string& v, std::string*) { return opt.settingsFile = v, true; });
  // Appends where the other options overwrite, so repeats are all kept in the order given.
  cl.value("set", "KEY=VALUE", "override one setting (after --settings; may be repeated)",
           [&](const std::string& v, std::string*) { return opt.sets.push_back(v), true; });
}
