// The whole campaign through the real program and the real screens, from a fresh install.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "src/level/level_table.h"
#include "tests/support/program.h"

namespace {

struct LevelLine {
  bool won = false;
  bool notBuilt = false;
  double seconds = 0;
  int limit = 0;
};

// The per-level lines of the campaign's output, by level.
std::map<int, LevelLine> levelLines(const std::string& out) {
  std::map<int, LevelLine> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    int n = 0, limit = 0;
    double s = 0;
    if (std::sscanf(line.c_str(), "level %d: won in %lf s of %d", &n, &s, &limit) == 3)
      lines[n] = {.won = true, .seconds = s, .limit = limit};
    else if (std::sscanf(line.c_str(), "level %d: not built yet", &n) == 1)
      lines[n] = {.notBuilt = true};
  }
  return lines;
}

TEST(Campaign, AFreshInstallWinsEveryBuiltLevelThroughTheScreens) {
  auto prefs = test::freshFolder("campaign");
  test::ProgramResult r = test::runGame("--headless --campaign --autopilot --prefs " + prefs.string());
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::map<int, LevelLine> lines = levelLines(r.out);
  std::vector<int> built = playableLevels();
  for (int n = 1; n <= kLevelCount; ++n) {
    bool playable = std::find(built.begin(), built.end(), n) != built.end();
    ASSERT_TRUE(lines.count(n)) << "no line for level " << n << "\n" << r.out;
    if (!playable) {
      EXPECT_TRUE(lines[n].notBuilt) << "level " << n;
      continue;
    }
    EXPECT_TRUE(lines[n].won) << "level " << n;
    EXPECT_EQ(lines[n].limit, levelRow(n)->timeLimit);
    // Inside half the limit, so a player slower than the autopilot still has room.
    EXPECT_LT(lines[n].seconds, 0.5 * lines[n].limit) << "level " << n;
  }
  EXPECT_NE(r.out.find("scene: LevelSelection\nTotalLevelsUnlocked: 21\n"), std::string::npos) << r.out;
  // What the run stored is the progress of a player who finished them all.
  test::ProgramResult p = test::runGame("--prefs " + prefs.string() + " --print-prefs");
  EXPECT_NE(p.out.find("TotalLevelsUnlocked=21\n"), std::string::npos) << p.out;
}

}  // namespace
