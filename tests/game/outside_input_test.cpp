// The game program fed what a player's shell or disk may hand it: numbers out of range, folders
// where files belong, a byte-order mark, bytes that are not text; and a disk that takes no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program.h"

namespace {

namespace fs = std::filesystem;
using test::runGame;

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(OutsideInput, ANumberSettingOutOfRangeIsRefusedOnTheCommandLineAndInAFile) {
  auto dir = test::freshFolder("input-ranges");
  struct Case {
    std::string line, says;
  };
  const Case cases[] = {
      {"http.timeout_s=1e300", "http.timeout_s must be a number over 0 up to 120, not '1e300'"},
      {"mail.timeout_s=1e300", "mail.timeout_s must be a number over 0 up to 120, not '1e300'"},
      {"http.timeout_s=0", "http.timeout_s must be a number over 0 up to 120"},
      {"mail.port=70000", "mail.port must be a whole number from 1 to 65535, not '70000'"},
      {"render.scale=4", "render.scale must be a number from 0.25 to 1"},
      {"ads.video_seconds=-1", "ads.video_seconds must be a number from 0 to 120"},
  };
  for (const Case& c : cases) {
    writeFile(dir / "s.cfg", "# one line\n" + c.line + "\n");
    for (const std::string& how : {"--set " + c.line, "--settings " + (dir / "s.cfg").string()}) {
      test::ProgramResult r = runGame("--headless --frames 1 --prefs " + (dir / "p").string() + " " + how);
      EXPECT_EQ(r.status, 2) << how;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      EXPECT_EQ(r.out, "") << "nothing ran";
    }
  }
  EXPECT_NE(runGame("--help").out.find("(a whole number from 1 to 65535)"), std::string::npos)
      << "the help gives each number's range";
}

TEST(OutsideInput, AFolderIsNoSettingsFileScriptOrReplay) {
  auto dir = test::freshFolder("input-folders");
  for (const char* option : {"--settings", "--script", "--replay"}) {
    test::ProgramResult r = runGame(std::string("--headless --frames 1 --prefs ") + (dir / "p").string() + " " +
                                    option + " " + dir.string());
    EXPECT_EQ(r.status, 2) << option;
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir.string()), std::string::npos) << "names the folder: " << r.err;
    EXPECT_EQ(r.out, "") << option;
  }
}

TEST(OutsideInput, ASettingsFileMayStartWithAByteOrderMarkAndJunkIsShownEscaped) {
  auto dir = test::freshFolder("input-bytes");
  writeFile(dir / "bom.cfg", "\xEF\xBB\xBFrender.quality=Low\n");
  test::ProgramResult bom =
      runGame("--headless --frames 1 --prefs " + (dir / "p").string() + " --settings " + (dir / "bom.cfg").string());
  EXPECT_EQ(bom.status, 0) << bom.err;

  writeFile(dir / "junk.cfg", "\x1b]2;owned\x07\x1b[2J\xff=1\n");
  test::ProgramResult junk = runGame("--headless --frames 1 --settings " + (dir / "junk.cfg").string());
  EXPECT_EQ(junk.status, 2);
  EXPECT_NE(junk.err.find("junk.cfg:1: unknown setting '\\x1b]2;owned\\x07\\x1b[2J\\xff'"), std::string::npos)
      << junk.err;
  for (unsigned char c : junk.err) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "raw byte " << int(c);
}

// A disk that takes nothing more, for real: the run is limited to files of no bytes (the signal
// that limit raises is ignored, so each write fails with "file too large"). The output goes
// through a pipe, which no limit touches. The campaign wins level 1, and none of it is saved.
TEST(OutsideInput, ARunWhoseSavesFailSaysSoReportsWhatIsOnDiskAndLosesNothing) {
  auto dir = test::freshFolder("input-full");
  const std::string saved = R"({"format":1,"int":{"Coins":7,"TotalLevelsUnlocked":1},"text":{}})"
                            "\n";
  writeFile(dir / "prefs.json", saved);
  test::ProgramResult r =
      test::runShell("sh -c \"trap '' XFSZ; ulimit -f 0; exec " + std::string(GW_GAME_BINARY) +
                     " --headless --campaign --autopilot --frames 5000 --prefs " + dir.string() + " 2>&1\"");
  EXPECT_NE(r.out.find("level 1: won in "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nTotalLevelsUnlocked: 1\n"), std::string::npos) << "what is on disk, not in memory";
  EXPECT_NE(r.out.find("groundworks: progress could not be saved to " + (dir / "prefs.json").string() +
                       " (the save file may not grow any larger); the file still holds what was saved before"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(test::readFile(dir / "prefs.json"), saved) << "nothing on disk is lost";
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));

  test::ProgramResult p = runGame("--prefs " + dir.string() + " --print-prefs");
  EXPECT_EQ(p.status, 0) << p.err;
  EXPECT_EQ(p.out, "Coins=7\nTotalLevelsUnlocked=1\n");
}

}  // namespace
