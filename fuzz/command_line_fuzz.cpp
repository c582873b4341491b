// The game's command line: arguments split at NUL bytes, through the real option table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "src/game_options.h"
#include "src/level/level_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"groundworks"};
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += char(data[i]);
    }
  }
  args.push_back(arg);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());

  GameOptions opt;
  eng::CommandLine cl("groundworks", "fuzz");
  declareOptions(cl, opt);
  std::string error;
  if (cl.parse(int(argv.size()), argv.data(), &error)) {
    // Whatever was accepted lies within the ranges the game runs with.
    GW_FUZZ_CHECK(opt.level >= 0 && opt.level <= kLevelCount);
    GW_FUZZ_CHECK(opt.frames >= 0);
    GW_FUZZ_CHECK(opt.iconSize >= 16 && opt.iconSize <= 1024);
    GW_FUZZ_CHECK(opt.screenshotAt >= 0);
  } else {
    GW_FUZZ_CHECK(!error.empty());
  }
  return 0;
}
