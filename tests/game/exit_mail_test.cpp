// The game program rates itself and ends at once, against a real SMTP server on loopback that is
// slow to answer: the feedback mail on its way is waited for (up to its time-out) and the process
// ends cleanly, never by a signal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/game/platform_servers.h"
#include "tests/support/program.h"

namespace {

using namespace platform_test;

constexpr const char* kMailbox = "feedback@localhost";
constexpr const char* kPassword = "Exit-Gate-Pa55!";

// The first frame (from 0) that begins in `scene` in a --frame-log file; -1 if none does.
long firstFrameIn(const fs::path& frameLog, const std::string& scene) {
  std::ifstream in(frameLog);
  long frame = 0;
  for (std::string start, length, name; in >> start >> length >> name; ++frame)
    if (name == scene) return frame;
  return -1;
}

class ExitWithMail : public testing::Test {
 protected:
  ExitWithMail() {
    // Ratings on, due at the first advert request of the run (the level-complete screen's, on a
    // first launch), half a second after the screen opens.
    nlohmann::json doc = {{"d",
                           {{{"mkey", "NeedRate"}, {"mvalues", "yes"}},
                            {{"mkey", "Ratenum"}, {"mvalues", "1"}},
                            {{"mkey", "AddDelay_lc"}, {"mvalues", "0.5"}}}}};
    fs::create_directories(folder.path() / "www");
    config = std::make_unique<HttpsServer>(certs, "server", nlohmann::json{{"/game.json", {{"body", doc.dump()}}}},
                                           folder.path() / "www");
  }

  // The game from a fresh install through the menus into level 1, which the autopilot wins;
  // `script` goes on from there.
  test::ProgramResult play(const SmtpServer& smtp, const std::string& script, long frames, const char* name,
                           double mailTimeout = 10) {
    fs::path prefs = folder.path() / name / "prefs";
    fs::path scriptFile = folder.path() / name / "script.txt";
    fs::create_directories(prefs);
    std::ofstream(scriptFile) << "200 tap DialogNo\n300 tap Play\n500 tap Level1\n" << script;
    std::string args =
        "--headless --autopilot --prefs " + prefs.string() + " --script " + scriptFile.string() + " --frames " +
        std::to_string(frames) + " --frame-log " + (folder.path() / name / "frames.txt").string() +
        " --set remote.game_url=" + config->url("/game.json") + " --set http.ca_file=" + certs.ca().string() +
        " --set mail.host=localhost --set mail.port=" + std::to_string(smtp.port()) +
        " --set mail.address=" + kMailbox + " --set mail.password=" + kPassword +
        " --set mail.timeout_s=" + std::to_string(mailTimeout) +
        // five stars open the store page: nothing to open it with in a test
        " --set platform.url_opener=true";
    return test::runGame(args);
  }

  TempFolder folder;
  TestCerts certs = makeTestCerts(folder.path() / "ca");
  std::unique_ptr<HttpsServer> config;
};

TEST_F(ExitWithMail, TheMailOnItsWayArrivesAndTheGameEndsCleanly) {
  // Where the rating panel will stand: the run up to the level-complete screen, once.
  SmtpServer healthy{certs, kMailbox, kPassword, folder.path() / "unused"};
  test::ProgramResult dry = play(healthy, "", 3000, "dry");
  ASSERT_EQ(dry.status, 0) << dry.err;
  long finish = firstFrameIn(folder.path() / "dry" / "frames.txt", "Finish");
  ASSERT_GT(finish, 0) << "level 1 was not won within the frames";
  long rate = finish + 60;  // the panel opens half a second into the screen

  struct Case {
    const char* name;
    long framesAfterSubmit;  // then the game ends
    double serverDelay;      // before the server's first answer
    double mailTimeout;
    bool arrives;
  };
  const Case cases[] = {
      {"ended inside the mail's second of game time", 2, 2, 10, true},
      {"ended while the mail is at a slow server", 75, 2, 10, true},
      {"ended while the mail is at a server slower than its time-out", 75, 6, 3, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string run = "run" + std::to_string(n++);
    fs::path received = folder.path() / run / "received";
    SmtpServer slow{certs, kMailbox, kPassword, received, {.delaySeconds = c.serverDelay}};
    std::string script = std::to_string(rate) + " tap RateStar4\n" + std::to_string(rate + 5) + " tap SubmitRate\n";
    test::ProgramResult r = play(slow, script, rate + 5 + c.framesAfterSubmit, run.c_str(), c.mailTimeout);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "scene: Finish\n");
    if (c.arrives) {
      EXPECT_NE(r.err.find("mail: sent \"Groundworks Review : 5\""), std::string::npos) << r.err;
      if (!slow.waitForMessages(1, 10)) {
        ADD_FAILURE() << "the mail never reached the server";
        continue;
      }
      EXPECT_EQ(slow.messages()[0]["body"], "No Issues \n Rated stars : 5\n");
    } else {
      EXPECT_NE(r.err.find("mail: cannot send \"Groundworks Review : 5\""), std::string::npos) << r.err;
      EXPECT_TRUE(slow.messages().empty());
    }
  }
}

}  // namespace
