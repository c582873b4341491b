// The game program from the outside: the headless runner, --print-prefs, settings and errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "src/platform/prefs_store.h"

namespace {

struct Result {
  int status;
  std::string out;
};

// Runs the game with `args` (stderr dropped) and returns its exit status and stdout.
Result runGame(const std::string& args) {
  std::string cmd = std::string(GW_GAME_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::filesystem::path freshFolder(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("gw-cli-" + std::string(name) + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(GameProgram, HeadlessFromAFreshInstallEndsInTheMainMenu) {
  auto dir = freshFolder("fresh");
  Result r = runGame("--headless --prefs " + dir.string() + " --frames 600");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "scene: MenuNew\n");
  // What the run stored is there for the next launch.
  Result p = runGame("--prefs " + dir.string() + " --print-prefs");
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, "OneTimeSoundCheck=1\nSound=On\nisFirstTime=1\nnotificationDone=done\n");
}

TEST(GameProgram, PrintPrefsListsEveryStoredKey) {
  auto dir = freshFolder("print");
  {
    platform::FilePrefsStore store(dir);
    store.setInt("TotalLevelsUnlocked", 4);
    store.setString("Sound", "Off");
  }
  Result p = runGame("--prefs " + dir.string() + " --print-prefs");
  EXPECT_EQ(p.out, "Sound=Off\nTotalLevelsUnlocked=4\n");
}

TEST(GameProgram, HelpListsOptionsAndSettingsAndBadInputIsRefused) {
  Result h = runGame("--help");
  EXPECT_EQ(h.status, 0);
  for (const char* s : {"--headless", "--frames", "--prefs", "--print-prefs", "--settings", "--set", "app.package_id"})
    EXPECT_NE(h.out.find(s), std::string::npos) << s;

  auto dir = freshFolder("bad");
  std::ofstream(dir / "good.cfg") << "# comment\n\napp.product_name = Test Build\n";
  std::ofstream(dir / "bad.cfg") << "no.such.setting=1\n";
  EXPECT_EQ(runGame("--headless --frames 1 --prefs " + dir.string() + " --settings " + (dir / "good.cfg").string()).status, 0);
  EXPECT_EQ(runGame("--headless --frames 1 --settings " + (dir / "bad.cfg").string()).status, 2);
  EXPECT_EQ(runGame("--headless --frames 1 --set nokey").status, 2);
  EXPECT_EQ(runGame("--frames -3").status, 2);
  EXPECT_EQ(runGame("--no-such-option").status, 2);
}

}  // namespace
