// Replay files: everything that reached the game in a run (the input, the frames' lengths, the
// network's answers and when they came, the random seed, the preferences it started from and the
// options that shaped it), and the hash of the state it ended in. Text, in the input scripts'
// words plus what a replay needs:
//   groundworks-replay 1 VERSION
//   seed N                          option WORD...
//   pref i KEYHEX N                 pref t KEYHEX VALUEHEX
//   FRAME dt SECONDS                (a frame not 1/60 s long, as a window's are)
//   FRAME screen W H                (the screen's size in pixels from that frame on)
//   FRAME http REQUEST STATUS BODYHEX      FRAME http-fail REQUEST WHYHEX
//   FRAME <an input script's event>
//   frames N                        hash HEX
//   check HEX                       (over every byte before it: a changed file is refused)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/script_text.h"
#include "src/platform/http_tape.h"
#include "src/platform/prefs_store.h"

struct Replay {
  std::string version;
  uint64_t seed = 0;
  std::vector<std::string> options;  // "autopilot", "level 10", ...
  std::vector<int> optionLines;      // where each option stands in the file read, from 1
  platform::PrefsValues prefs;
  std::vector<eng::ScriptLine> input;
  std::vector<std::pair<uint64_t, float>> frameSeconds;  // the frames of another length
  struct ScreenSize {
    uint64_t frame;
    int width, height;
  };
  std::vector<ScreenSize> screenSizes;  // the first frame's, then each change
  std::vector<platform::HttpTapeEntry> http;
  uint64_t frames = 0;
  std::string hash;
};

// The file's text, this version's, with its check line.
std::string writeReplay(const Replay& r);
// Reads a file's text; false with `error` saying why it is refused (not a replay, another
// version of the game, changed since it was written, or a bad line, named by its number).
bool readReplay(std::string_view text, Replay* out, std::string* error);

// FNV-1a, 64 bits, of `bytes` continued from `h`: the file's check and the state hash.
uint64_t fnv1a(std::string_view bytes, uint64_t h = 1469598103934665603ull);
// 16 lower-case hex digits.
std::string hex16(uint64_t v);
