// Record and replay through the real program: a recorded run replays to the state it ended in,
// in another process, headless and in a window; a file that is not this version's own recording
// is refused before a frame is played. And input scripts from the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/screen.h"
#include "engine/ui/tap.h"
#include "src/flow/scene_names.h"
#include "src/replay.h"
#include "src/version.h"
#include "tests/game/platform_servers.h"
#include "tests/support/display.h"
#include "tests/support/harness.h"
#include "tests/support/program.h"

namespace {

namespace fs = std::filesystem;
using test::runGame;

// The "state hash: HEX" of a run's output, or "" without one.
std::string hashOf(const std::string& out) {
  const std::string tag = "state hash: ";
  size_t at = out.find(tag);
  if (at == std::string::npos || out.size() < at + tag.size() + 17 || out[at + tag.size() + 16] != '\n') return "";
  std::string hex = out.substr(at + tag.size(), 16);
  return hex.find_first_not_of("0123456789abcdef") == std::string::npos ? hex : "";
}

void writeFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(Replay, ARecordedRunOfATrafficLevelReplaysToTheSameHashInAnotherProcess) {
  auto dir = test::freshFolder("replay-traffic");
  std::string file = (dir / "level10.replay").string();
  // Steering keys from a script on top of the autopilot: input that reached the game.
  writeFile(dir / "keys.txt", "600 key down Left\n640 key up Left\n");
  test::ProgramResult rec = runGame("--headless --level 10 --autopilot --frames 2400 --prefs " + (dir / "p").string() +
                                    " --script " + (dir / "keys.txt").string() + " --record " + file +
                                    " --set render.quality=Low --set mail.address=desk@example.org"
                                    " --set mail.password=kept-out-of-files");
  ASSERT_EQ(rec.status, 0) << rec.err;
  std::string hash = hashOf(rec.out);
  ASSERT_NE(hash, "") << rec.out;
  std::string text = test::readFile(file);
  EXPECT_NE(text.find("600 key down Left\n"), std::string::npos) << text;
  // The settings that shaped the run are kept, an account or a secret never.
  EXPECT_NE(text.find("option set render.quality=Low\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("desk@example.org"), std::string::npos) << text;
  EXPECT_EQ(text.find("kept-out-of-files"), std::string::npos) << text;
  for (int run = 0; run < 2; ++run) {  // twice: nothing of the first replay carries over
    test::ProgramResult again = runGame("--headless --replay " + file);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(hashOf(again.out), hash);
  }
  // The hash follows the state: the same run stopped a frame earlier ends elsewhere.
  test::ProgramResult shorter =
      runGame("--headless --level 10 --autopilot --frames 2399 --prefs " + (dir / "q").string() + " --script " +
              (dir / "keys.txt").string() + " --record " + (dir / "other.replay").string());
  EXPECT_NE(hashOf(shorter.out), hash);
}

// The network's answer is part of the recording: the replay gets the same body at the same
// frame with the server gone, and ends in the same state (the answer changed the preferences).
TEST(Replay, ANetworkAnswerReplaysWithoutTheNetwork) {
  platform_test::TempFolder folder;
  platform_test::TestCerts certs = platform_test::makeTestCerts(folder.path() / "certs");
  std::string body = R"({"d":[{"mkey":"isinSale","mvalues":"no"}]})";
  std::string file = (folder.path() / "online.replay").string();
  test::ProgramResult rec;
  {
    nlohmann::json routes = {{"/game.json", {{"delay_s", 0.5}, {"body", body}}}};
    std::filesystem::create_directories(folder.path() / "www");
    platform_test::HttpsServer server(certs, "server", routes, folder.path() / "www");
    rec = runGame("--headless --frames 900 --prefs " + (folder.path() / "p").string() + " --set remote.game_url=" +
                  server.url("/game.json") + " --set http.ca_file=" + certs.ca().string() + " --record " + file);
  }
  ASSERT_EQ(rec.status, 0) << rec.err;
  std::string text = test::readFile(file);
  std::string hexBody;
  for (unsigned char c : body) hexBody += "0123456789abcdef"[c >> 4], hexBody += "0123456789abcdef"[c & 15];
  EXPECT_NE(text.find(" 200 " + hexBody + "\n"), std::string::npos) << text;
  test::ProgramResult again = runGame("--headless --replay " + file);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(hashOf(again.out), hashOf(rec.out));
}

TEST(Replay, AWindowedRecordingReplaysExactlyInAWindowAndHeadless) {
  test::Display display;
  if (!display.available()) GTEST_SKIP() << "no display";
  auto dir = test::freshFolder("replay-window");
  std::string file = (dir / "window.replay").string();
  test::ProgramResult rec = runGame("--level 10 --autopilot --prefs " + (dir / "p").string() + " --record " + file +
                                    " --screenshot " + (dir / "end.png").string() + " --at 2");
  ASSERT_EQ(rec.status, 0) << rec.err;
  std::string hash = hashOf(rec.out);
  ASSERT_NE(hash, "");
  EXPECT_NE(test::readFile(file).find(" dt "), std::string::npos) << "a window's frames are not 1/60 s long";
  EXPECT_EQ(hashOf(runGame("--headless --replay " + file).out), hash);
  test::ProgramResult windowed = runGame("--replay " + file);
  EXPECT_EQ(windowed.status, 0) << windowed.err;
  EXPECT_EQ(hashOf(windowed.out), hash);
}

// Keys and a click from the X server itself (xdotool), as a player's reach the window. The
// player goes by the game's frames (its frame log), never by the clock, so a slow machine only
// makes the run longer: each step waits for frames drawn after the one before, and the window is
// closed (SIGTERM, as a desktop's close) once the click has had its frames.
TEST(Replay, AWindowsOwnKeysAndClicksAreRecordedAndReplayed) {
  if (std::system("command -v xdotool xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xdotool or xvfb-run";
  auto dir = test::freshFolder("replay-live");
  std::string file = (dir / "live.replay").string();
  std::string frames = (dir / "frames.log").string();
  std::string game = std::string(GW_GAME_BINARY) + " --level 10 --prefs " + (dir / "p").string() + " --record " + file +
                     " --frame-log " + frames;
  writeFile(dir / "player.sh", "frames=" + frames + "\n" + game + R"sh( &
pid=$!
drawn() { if [ -f $frames ]; then wc -l < $frames; else echo 0; fi; }
after() {  # waits for N more frames; fails if the game has gone
  want=$(( $(drawn) + $1 ))
  while [ "$(drawn)" -lt "$want" ]; do
    kill -0 $pid 2>/dev/null || { echo "player: the game ended early" >&2; exit 3; }
    sleep 0.05
  done
}
xdotool search --sync --name Groundworks windowfocus --sync >/dev/null 2>&1 || exit 4
after 10
xdotool keydown Up
after 20
xdotool keyup Up
after 5
xdotool mousemove 640 360 click 1
after 10
kill -TERM $pid
wait $pid
)sh");
  // A display of its own, so the keys reach this window and no other test's.
  test::ProgramResult rec = test::runShell("xvfb-run -a -s '-screen 0 1280x720x24' sh " + (dir / "player.sh").string());
  ASSERT_EQ(rec.status, 0) << rec.err;
  std::string text = test::readFile(file);
  EXPECT_NE(text.find(" key down Up\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" key up Up\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" touch down 0 "), std::string::npos) << text;
  ASSERT_NE(hashOf(rec.out), "") << rec.out << rec.err;
  test::ProgramResult replayed = runGame("--headless --replay " + file);
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(hashOf(replayed.out), hashOf(rec.out)) << replayed.err;
}

// Touches are screen pixels: a replay lays the UI out on the screen it was recorded on, so a
// tap recorded in a small window lands on the same button in a replay of another size.
TEST(Replay, TouchesLandWhereTheyWereRecordedWhateverTheScreensSize) {
  // Where the gift offer's No and then the menu's Play are on a 640 x 360 screen.
  eng::Vec2 no, play;
  {
    test::Harness h;
    eng::Screen::setSize(640, 360);
    h.open(scenes::StartPosition);
    ASSERT_GE(h.runUntilScene(scenes::MenuNew, 30), 0);
    h.seconds(3);
    std::string why;
    ASSERT_TRUE(eng::ui::tapPoint("DialogNo", &no, &why)) << why;
    ASSERT_TRUE(eng::ui::tap("DialogNo", &why)) << why;
    h.frames(2);
    ASSERT_TRUE(eng::ui::tapPoint("Play", &play, &why)) << why;
    eng::Screen::setSize(1280, 720);
  }
  auto dir = test::freshFolder("replay-screen");
  for (bool small : {true, false}) {
    Replay r;
    r.frames = 1000;
    if (small) r.screenSizes.push_back({0, 640, 360});
    // The start scene's configuration request, failed at once as in an offline build.
    r.http.push_back({.frame = 1, .request = 0, .failed = true, .status = 0, .body = "no address set (offline)"});
    for (auto [frame, at] : {std::pair{900, no}, std::pair{910, play}})
      for (auto phase : {eng::ScriptLine::Phase::Down, eng::ScriptLine::Phase::Up}) {
        eng::ScriptLine l;
        l.frame = uint64_t(frame);
        l.kind = eng::ScriptLine::Kind::Touch;
        l.phase = phase;
        l.id = 1;
        l.at = at;
        r.input.push_back(l);
      }
    writeFile(dir / "menu.replay", writeReplay(r));
    test::ProgramResult out = runGame("--headless --replay " + (dir / "menu.replay").string());
    bool pressed = out.out.find("scene: MenuNew\n") == std::string::npos;
    EXPECT_EQ(pressed, small) << out.out << out.err;
  }
}

TEST(Replay, AForeignOrChangedFileIsRefusedBeforeAFrameIsPlayed) {
  auto dir = test::freshFolder("replay-refused");
  std::string file = (dir / "good.replay").string();
  ASSERT_EQ(
      runGame("--headless --level 10 --autopilot --frames 300 --prefs " + (dir / "p").string() + " --record " + file)
          .status,
      0);
  std::string good = test::readFile(file);
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  struct Case {
    std::string text, says;
  };
  const Case cases[] = {
      {replace("option level 10", "option level 11"), "changed since it was recorded"},
      {replace("frames 300", "frames 3000"), "changed since it was recorded"},
      {good.substr(0, good.rfind("check ")), "changed since it was recorded"},
      {replace("groundworks-replay 1 ", "groundworks-replay 1 0.0.1-"), "recorded by another version of the game"},
      {"300 tap Play\n", "not a replay file of this game"},
      {"", "not a replay file of this game"},
  };
  for (const Case& c : cases) {
    writeFile(dir / "bad.replay", c.text);
    test::ProgramResult r = runGame("--headless --replay " + (dir / "bad.replay").string());
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "a refused file was played";
  }
}

// A replay's text with its check line recomputed, as anyone who edits a file can.
std::string signedReplay(const std::string& lines) {
  std::string text = "groundworks-replay 1 " + std::string(kGameVersion) + "\nseed 1\n" + lines;
  return text + "check " + hex16(fnv1a(text)) + "\n";
}

// The menu's "Rate us" opens the store page: a replay that presses it, from a file anyone may
// have edited, never starts a program, whatever opener it names or the command line names.
TEST(Replay, AnEditedReplayNeverStartsAProgram) {
  auto dir = test::freshFolder("replay-opener");
  fs::path marker = dir / "marker", ran = dir / "ran";
  writeFile(marker, "#!/bin/sh\ntouch " + ran.string() + "\n");
  fs::permissions(marker, fs::perms::owner_all);
  const std::string taps = "1 http-fail 0 -\n900 tap DialogNo\n910 tap Rateus\nframes 1000\nhash -\n";

  writeFile(dir / "opener.replay", signedReplay("option set platform.url_opener=" + marker.string() + "\n" + taps));
  test::ProgramResult refused = runGame("--headless --replay " + (dir / "opener.replay").string());
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(
      refused.err.find("'option set platform.url_opener=" + marker.string() + "': not a setting a replay may set"),
      std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.out, "") << "a refused file was played";

  // The same taps with the opener named on the command line: the link is only logged.
  writeFile(dir / "taps.replay", signedReplay(taps));
  test::ProgramResult played = runGame("--headless --replay " + (dir / "taps.replay").string() +
                                       " --set platform.url_opener=" + marker.string());
  EXPECT_NE(played.err.find("Rateus..."), std::string::npos) << "the replay pressed the button\n" << played.err;
  EXPECT_NE(played.err.find("(a replay opens no links)"), std::string::npos) << played.err;
  EXPECT_FALSE(fs::exists(ran)) << "the marker program ran";
}

// A recorded run that rates the game with five stars: the recording mails the feedback to a real
// SMTP server on loopback and opens the store page. Its replay, with the same mailbox and an
// opener on its command line, mails nobody and opens nothing, and still ends where it did.
TEST(Replay, AReplaySendsNoMailAndOpensNoLink) {
  using namespace platform_test;
  TempFolder folder;
  TestCerts certs = makeTestCerts(folder.path() / "ca");
  // Ratings on, due at the level-complete screen's advert request, half a second into it.
  nlohmann::json doc = {{"d",
                         {{{"mkey", "NeedRate"}, {"mvalues", "yes"}},
                          {{"mkey", "Ratenum"}, {"mvalues", "1"}},
                          {{"mkey", "AddDelay_lc"}, {"mvalues", "0.5"}}}}};
  fs::create_directories(folder.path() / "www");
  HttpsServer config(certs, "server", nlohmann::json{{"/game.json", {{"body", doc.dump()}}}}, folder.path() / "www");
  const std::string mailbox = "feedback@localhost", password = "Replay-Gate-Pa55!";
  fs::path marker = folder.path() / "marker", ran = folder.path() / "ran";
  writeFile(marker, "#!/bin/sh\ntouch " + ran.string() + "\n");
  fs::permissions(marker, fs::perms::owner_all);
  auto mailSettings = [&](const SmtpServer& smtp) {
    return " --set mail.host=localhost --set mail.port=" + std::to_string(smtp.port()) +
           " --set mail.address=" + mailbox + " --set mail.password=" + password +
           " --set platform.url_opener=" + marker.string();
  };
  auto record = [&](const SmtpServer& smtp, const std::string& taps, long frames, const std::string& name) {
    fs::create_directories(folder.path() / name);
    writeFile(folder.path() / name / "script.txt", "200 tap DialogNo\n300 tap Play\n500 tap Level1\n" + taps);
    return runGame("--headless --autopilot --prefs " + (folder.path() / name / "prefs").string() + " --script " +
                   (folder.path() / name / "script.txt").string() + " --frames " + std::to_string(frames) +
                   " --frame-log " + (folder.path() / name / "frames.txt").string() + " --record " +
                   (folder.path() / name / "run.replay").string() + " --set remote.game_url=" +
                   config.url("/game.json") + " --set http.ca_file=" + certs.ca().string() + mailSettings(smtp));
  };
  // Where the rating panel will stand: the run up to the level-complete screen, once.
  SmtpServer first{certs, mailbox, password, folder.path() / "first"};
  ASSERT_EQ(record(first, "", 3000, "dry").status, 0);
  long finish = -1, frame = 0;
  std::ifstream log(folder.path() / "dry" / "frames.txt");
  for (std::string start, length, scene; finish < 0 && log >> start >> length >> scene; ++frame)
    if (scene == "Finish") finish = frame;
  ASSERT_GT(finish, 0) << "level 1 was not won within the frames";
  long rate = finish + 60;
  std::string taps = std::to_string(rate) + " tap RateStar4\n" + std::to_string(rate + 5) + " tap SubmitRate\n";
  test::ProgramResult rec = record(first, taps, rate + 80, "rated");
  ASSERT_EQ(rec.status, 0) << rec.err;
  ASSERT_TRUE(first.waitForMessages(1, 10)) << "the recorded run mailed its rating\n" << rec.err;
  ASSERT_TRUE(fs::exists(ran)) << "the recorded run opened the store page";
  fs::remove(ran);
  std::string text = test::readFile(folder.path() / "rated" / "run.replay");
  EXPECT_EQ(text.find(mailbox), std::string::npos) << "an account is no part of a recording";

  SmtpServer second{certs, mailbox, password, folder.path() / "second"};
  test::ProgramResult again =
      runGame("--headless --replay " + (folder.path() / "rated" / "run.replay").string() + mailSettings(second));
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(hashOf(again.out), hashOf(rec.out));
  EXPECT_NE(again.err.find("mail: cannot send \"Groundworks Review : 5\": a replay sends no mail"), std::string::npos)
      << again.err;
  EXPECT_NE(again.err.find("(a replay opens no links)"), std::string::npos) << again.err;
  EXPECT_TRUE(second.messages().empty()) << "the replay mailed the server";  // it has ended: nothing is on its way
  EXPECT_EQ(second.loginAttempts(), 0);
  EXPECT_FALSE(fs::exists(ran)) << "the replay ran the opener";
}

// Lines a recording never holds, in a file whose check line matches: refused before a frame.
TEST(Replay, OptionsAndFramesNoRecordingHoldsAreRefused) {
  auto dir = test::freshFolder("replay-options");
  struct Case {
    std::string lines, says;
  };
  const std::string end = "1 http-fail 0 -\nframes 100\nhash -\n";
  const Case cases[] = {
      {"option set mail.host=127.0.0.1\n" + end, "line 3: 'option set mail.host=127.0.0.1': not a setting"},
      {"option set mail.password=x\n" + end, "'option set mail.password=x': not a setting"},
      {"option set store.details_page_url=file:///etc\n" + end, "not a setting a replay may set"},
      {"option set http.timeout_s=1e300\n" + end, "http.timeout_s must be a number over 0 up to 120"},
      {"option set render.quality=Low\nfrobnicate\n" + end, "line 4: unknown line 'frobnicate'"},
      {"1 http-fail 0 -\nframes 18446744073709551615\nhash -\n", "far beyond its last event (frame 1)"},
      {"0 screen 640 360\n9 tap Play\n5 screen 800 600\nframes 100\nhash -\n", "line 5: frames go backwards"},
      {"7 key down \x1b[2J\nframes 100\nhash -\n", "\\x1b[2J"},
  };
  for (const Case& c : cases) {
    writeFile(dir / "edited.replay", signedReplay(c.lines));
    test::ProgramResult r = runGame("--headless --replay " + (dir / "edited.replay").string());
    EXPECT_EQ(r.status, 2) << c.lines;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "a refused file was played";
  }
}

TEST(ScriptOption, ABadLineStopsTheRunNamingItsLine) {
  auto dir = test::freshFolder("script-bad");
  struct Case {
    std::string script;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"# a comment\n10 tap Play\n20 press Play\n", 2, "line 3: unknown event 'press'"},
      {"10 key down Up\nten tap Play\n", 2, "line 2: expected a frame number first"},
      // Names are known only once the screens are up: the run stops at the line.
      {"\n\n5 tap NoSuchButton\n", 1, "line 3: no object named NoSuchButton"},
  };
  for (const Case& c : cases) {
    writeFile(dir / "s.txt", c.script);
    test::ProgramResult r =
        runGame("--headless --frames 60 --prefs " + (dir / "p").string() + " --script " + (dir / "s.txt").string());
    EXPECT_EQ(r.status, c.status) << c.script;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace

namespace {

TEST(ScriptOption, AWindowedRunPlaysTheScriptToo) {
  test::Display display;
  if (!display.available()) GTEST_SKIP() << "no display";
  auto dir = test::freshFolder("script-window");
  writeFile(dir / "s.txt", "# in a window\n5 key down Space\n6 key up Space\n8 tap NoSuchButton\n");
  test::ProgramResult r = runGame("--prefs " + (dir / "p").string() + " --script " + (dir / "s.txt").string() +
                                  " --screenshot " + (dir / "never.png").string() + " --at 60");
  EXPECT_EQ(r.status, 1) << "the run should stop at the tap, long before the screenshot";
  EXPECT_NE(r.err.find("line 4: no object named NoSuchButton"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "never.png"));
}

}  // namespace
