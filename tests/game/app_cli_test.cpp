// The game program from the outside: the headless runner, --print-prefs, settings and errors,
// and the game as `cmake --install` lays it out for the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

// Reads back the game's screenshots (static: another test file may compile stb_image in too).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "src/platform/http.h"
#include "src/platform/prefs_store.h"
#include "src/version.h"
#include "tests/game/platform_servers.h"
#include "tests/support/display.h"
#include "tests/support/program.h"

namespace {

using Result = test::ProgramResult;
using test::freshFolder;
using test::runGame;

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
  EXPECT_EQ(runGame("--write-icon " + (dir / "big.png").string() + " --icon-size 5000").status, 2);
}

TEST(GameProgram, VersionNamesTheGameAndItsLicence) {
  Result v = runGame("--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out.substr(0, v.out.find('\n')), "groundworks " + std::string(kGameVersion));
  EXPECT_NE(v.out.find("The Groundworks developers"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("MIT"), std::string::npos) << v.out;
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The KEY=VALUE lines of a desktop entry.
std::map<std::string, std::string> desktopEntry(const std::filesystem::path& file) {
  std::map<std::string, std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (size_t eq = line.find('='); eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  return out;
}

TEST(InstalledGame, TheMenuEntryValidatesAndStartsTheInstalledGameWithItsIcons) {
  auto prefix = freshFolder("install");
  ASSERT_EQ(
      test::runShell(std::string("\"" GW_CMAKE "\" --install \"" GW_BUILD_DIR "\" --prefix ") + prefix.string()).status,
      0);

  auto entry = prefix / "share/applications/groundworks.desktop";
  Result validated = test::runShell("desktop-file-validate " + entry.string());
  EXPECT_EQ(validated.status, 0);
  EXPECT_EQ(validated.out, "");  // what it finds wrong, hints included
  auto fields = desktopEntry(entry);
  EXPECT_EQ(fields["Exec"], "\"" + (prefix / "bin/groundworks").string() + "\"");
  EXPECT_EQ(fields["Icon"], "groundworks");
  // What the menu runs is the installed game.
  Result started = test::runShell(fields["Exec"] + " --headless --frames 1 --prefs " + (prefix / "prefs").string());
  EXPECT_EQ(started.status, 0);
  EXPECT_EQ(started.out.rfind("scene: ", 0), 0u) << started.out;

  // The software centre's entry: valid, naming the menu entry, the icon and this version.
  auto metainfo = prefix / "share/metainfo/com.groundworks.construction.metainfo.xml";
  Result checked = test::runShell("appstreamcli validate --no-net --pedantic " + metainfo.string());
  EXPECT_EQ(checked.status, 0) << checked.out;
  std::string info = fileText(metainfo);
  EXPECT_NE(info.find("<launchable type=\"desktop-id\">groundworks.desktop</launchable>"), std::string::npos);
  EXPECT_NE(info.find("<icon type=\"stock\">" + fields["Icon"] + "</icon>"), std::string::npos);
  EXPECT_NE(info.find("<release version=\"" + std::string(kGameVersion) + "\""), std::string::npos) << info;
  std::string svg = fileText(prefix / "share/icons/hicolor/scalable/apps/groundworks.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos) << "the scalable icon beside the painted ones";
  EXPECT_NE(fileText(prefix / "share/doc/groundworks/LICENSE").find("MIT License"), std::string::npos);

  // The manual page, made from --help at build time: every option is in it, with this version.
  std::string manual = fileText(prefix / "share/man/man6/groundworks.6");
  EXPECT_NE(manual.find("\"groundworks " + std::string(kGameVersion) + "\""), std::string::npos)
      << manual.substr(0, 300);
  for (const char* option : {"headless", "prefs", "replay", "version"})
    EXPECT_NE(manual.find("\\fB\\-\\-" + std::string(option) + "\\fR"), std::string::npos) << option;

  for (int size : {48, 256}) {
    SCOPED_TRACE(size);
    std::string side = std::to_string(size);
    std::ifstream png(prefix / ("share/icons/hicolor/" + side + "x" + side + "/apps/groundworks.png"), std::ios::binary);
    std::stringstream bytes;
    bytes << png.rdbuf();
    std::string error;
    platform::Picture icon = platform::decodePicture(bytes.str(), &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // The pixel at a fraction of the width from the left and of the height from the top.
    auto pixel = [&](float fx, float fy) {
      return &icon.rgba[(size_t(fy * float(size)) * size_t(size) + size_t(fx * float(size))) * 4];
    };
    EXPECT_EQ(pixel(0, 0)[3], 0) << "clear around the sign";
    const uint8_t* face = pixel(0.5f, 0.2f);  // the yellow face above the truck
    EXPECT_EQ(face[3], 255);
    EXPECT_GT(face[0], 200);
    EXPECT_GT(face[1], 150);
    EXPECT_LT(face[2], 80);
  }
}

TEST(GameProgram, ALevelOutsideOneToTwentyIsRefusedAndNothingIsStored) {
  auto dir = freshFolder("level");
  for (const char* level : {"0", "21", "99", "-1", "3x"}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(runGame("--headless --frames 1 --prefs " + dir.string() + " --level " + level).status, 2);
    EXPECT_EQ(runGame("--prefs " + dir.string() + " --print-prefs").out, "");
  }
  EXPECT_EQ(runGame("--headless --frames 1 --prefs " + dir.string() + " --level 20").status, 0);
  EXPECT_NE(runGame("--prefs " + dir.string() + " --print-prefs").out.find("CurrentLevel=20\n"), std::string::npos);
}

// A healthy server answers in real time; the headless run keeps its clock with the wall clock
// while the request is open, so a second's wait is a second of game time, not a time-out.
TEST(GameProgram, AHeadlessRunAppliesTheConfigurationOfAHealthyServer) {
  platform_test::TempFolder folder;
  platform_test::TestCerts certs = platform_test::makeTestCerts(folder.path() / "certs");
  nlohmann::json routes = {{"/game.json", {{"delay_s", 1}, {"body", R"({"d":[{"mkey":"isinSale","mvalues":"no"}]})"}}}};
  std::filesystem::create_directories(folder.path() / "www");
  platform_test::HttpsServer server(certs, "server", routes, folder.path() / "www");
  std::string prefs = (folder.path() / "prefs").string();
  Result r = runGame("--headless --frames 600 --prefs " + prefs + " --set remote.game_url=" + server.url("/game.json") +
                     " --set http.ca_file=" + certs.ca().string());
  EXPECT_EQ(r.status, 0);
  // The hub writes its first-launch keys six seconds after a configuration was applied, and only
  // then; "isinSale" = "no" sets "adsbuyed" to "yes".
  EXPECT_NE(runGame("--prefs " + prefs + " --print-prefs").out.find("adsbuyed=yes\n"), std::string::npos);
}

// A level waits behind its help panel at time scale 0; the picture comes after real seconds.
TEST(GameProgram, AScreenshotRunEndsOnAFrozenLevel) {
  test::Display display;
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
  auto dir = freshFolder("shot");
  std::string shot = (dir / "level1.png").string();
  Result r = test::runShell("timeout 120 " + std::string(GW_GAME_BINARY) + " --prefs " + dir.string() +
                            " --level 1 --screenshot " + shot + " --at 1");
  EXPECT_EQ(r.status, 0) << "124 is the time-out's";
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

// A fresh install opens with the gift offer; from its first frames to the menu it stands over
// the game's own splash (the logo on its backdrop), never over a black screen.
TEST(GameProgram, TheGiftOfferOfAFreshStartStandsOverTheSplash) {
  test::Display display;
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start";
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The shots are taken at moments of real time, which a loaded machine stretches: a shot may
  // come before the first frame is drawn, but whenever the offer is up, the screen round it is
  // drawn, and by the last shot the offer is up.
  bool everUp = false;
  for (const char* at : {"0.05", "0.4", "1.2", "4"}) {
    SCOPED_TRACE(std::string("at ") + at + " s");
    auto dir = freshFolder("first-frames");
    std::string shot = (dir / "first.png").string();
    Result r = test::runShell("timeout 120 " + std::string(GW_GAME_BINARY) + " --prefs " + dir.string() +
                              " --screenshot " + shot + " --at " + at);
    ASSERT_EQ(r.status, 0);
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(px, nullptr);
    std::unique_ptr<unsigned char, void (*)(void*)> own(px, stbi_image_free);
    auto at720 = [&](int x, int y) { return px + (size_t(y * h / 720) * size_t(w) + size_t(x * w / 1280)) * 3; };
    const unsigned char* card = at720(640, 400);
    bool cardUp = card[0] + card[1] + card[2] > 600;  // the offer's light card
    if (!cardUp) continue;
    everUp = true;
    // Round the card (and below the advert's strip): the logo on its backdrop, or the menu's yard.
    int drawn = 0, samples = 0;
    for (int y = 80; y < 720; y += 4)
      for (int x = 0; x < 1280; x += 4) {
        if (x > 300 && x < 980 && y > 180 && y < 540) continue;
        const unsigned char* p = at720(x, y);
        ++samples;
        if (std::max({p[0], p[1], p[2]}) > 40) ++drawn;
      }
    EXPECT_GT(drawn, samples / 100) << "the game's own screen shows round the offer";
  }
  EXPECT_TRUE(everUp) << "the offer is up";
}

}  // namespace
