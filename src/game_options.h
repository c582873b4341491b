// The game's command line: every option, the value each takes and where it goes. The desktop
// entry point and the command line's fuzz target share it.
#pragma once

#include <string>
#include <vector>

#include "engine/app/command_line.h"

struct GameOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool printPrefs = false;
  int frames = 600;
  bool framesGiven = false;  // --frames was given (the campaign runs to its end otherwise)
  std::string prefsDir;
  std::string settingsFile;
  std::vector<std::string> sets;
  std::string screenshot;
  double screenshotAt = 0;
  std::string frameLog;
  std::string soundOut;  // --sound-out: a headless run's sound, to a WAV file
  bool fullscreen = false;
  int level = 0;
  bool autopilot = false;
  bool campaign = false;
  std::string scriptFile;  // --script: input from a file
  std::string recordFile;  // --record: everything that reached the game, to a file
  std::string replayFile;  // --replay: a recorded run played back
  std::string iconFile;
  int iconSize = 256;
};

// Declares every option of the command line, each writing into `opt`; a value outside an
// option's range is refused with the reason.
void declareOptions(eng::CommandLine& cl, GameOptions& opt);
