// The star-rating prompt and its feedback mail: what the stars show, what submit and close do,
// and the mails that reach a real SMTP server on loopback (STARTTLS and a login required).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/menus/mail_handler.h"
#include "src/menus/rate_manager.h"
#include "src/platform/platform.h"
#include "src/state/prefs_keys.h"
#include "tests/game/platform_servers.h"
#include "tests/game/services_fixture.h"

namespace {

using namespace platform_test;
using services_test::runUntilReal;
using test::Harness;

// One address serves as sender, recipient and SMTP login, so the checks on from, to and login all
// compare with it.
constexpr const char* kMailbox = "feedback@localhost";
constexpr const char* kPassword = "Dump-Truck-Pa55!";

// The rating panel of a screen, and the mailer on an object of its own as the start scene has it.
struct Panel {
  // Safe to build more than once in a run: a later Panel joins the scene and the mailer already
  // there and adds just a new rating object. The tests with two panels rely on that. There is no
  // destructor, so the rating object outlives the Panel unless a test destroys it.
  explicit Panel(Harness& h) {
    if (h.scene().empty()) h.open(scenes::MenuNew);
    if (!MailHandler::mee) eng::GameObject::create("Services")->addComponent<MailHandler>();
    eng::GameObject* root = eng::GameObject::create("Rating");
    rating = root->addComponent<RateManager>();
    // Both objects are wired before the first frame runs. RateHolder hangs below Rateobjj, so
    // closing the outer one hides the inner one without changing the inner one's own active flag.
    rating->Rateobjj = eng::GameObject::create("Rateobjj", root);
    rating->RateHolder = eng::GameObject::create("RateHolder", rating->Rateobjj);
    h.frames(1);
  }
  RateManager* rating;
};

TEST(RatingPanel, TheChosenStarAndThoseBeforeItLightUpAndSubmitOpens) {
  Harness h;
  Panel p(h);
  EXPECT_EQ(RateManager::mee.get(), p.rating);
  EXPECT_FALSE(p.rating->submitBtns.interactable) << "nothing chosen yet";
  // The argument is a zero-based star index while RateCountt counts from one: 2 lights images 0, 1
  // and 2, leaves 3 and 4 unlit and stores 3. The order goes down as well as up, so stars lit by
  // an earlier choice must also go dark again.
  for (int num : {4, 0, 2, 3, 1}) {  // the player may change the choice freely
    SCOPED_TRACE(num);
    ASSERT_TRUE(p.rating->callMethod("RateCount", std::to_string(num)));  // as the star buttons do
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(p.rating->starImage[size_t(i)].color, i <= num ? RateManager::kChosen : RateManager::kNotChosen) << i;
    EXPECT_EQ(RateManager::RateCountt.get(), num + 1);
    EXPECT_TRUE(p.rating->submitBtns.interactable);
  }
}

TEST(RatingPanel, SubmitAndCloseMailEveryChosenRatingOnce) {
  // One visit to the panel: what was stored and tapped beforehand, the methods pressed in order,
  // then the state expected afterwards.
  struct Case {
    const char* name;
    int star;  // the star tapped, 1 to 5; 0: none
    std::vector<const char*> presses;
    const char* ratedBefore;
    std::vector<std::string> bodies;
    bool storeOpened;
    bool panelOpen;
    bool holderShown;
  };
  // Four stars or more make submit mail "No Issues", open the store page and close the panel; a
  // close after that adds no second mail. With three, submit just hides RateHolder, and the
  // "Skipped" mail comes with the close. A close mails nothing if no star was chosen or the stored
  // flag already reads "true".
  const std::vector<Case> cases = {
      {"five stars, submit", 5, {"OnSubmitRate"}, "false", {"No Issues \n Rated stars : 5"}, true, false, false},
      {"four stars, submit, then close", 4, {"OnSubmitRate", "CloseRate"}, "false", {"No Issues \n Rated stars : 4"}, true,
       false, false},
      {"three stars, submit: the panel stays", 3, {"OnSubmitRate"}, "false", {}, false, true, false},
      {"three stars, submit, then close", 3, {"OnSubmitRate", "CloseRate"}, "false", {"Skipped \n Rated stars : 3"},
       false, false, false},
      {"one star, close", 1, {"CloseRate"}, "false", {"Skipped \n Rated stars : 1"}, false, false, true},
      {"no star, close", 0, {"CloseRate"}, "false", {}, false, false, true},
      {"rated before, close", 2, {"CloseRate"}, "true", {}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSettings settings;
    settings.set("mail.address", kMailbox);
    // A new harness per case also starts the chosen count afresh: the case without a star follows
    // one with a star and must still send nothing.
    Harness h;
    h.prefs.setString(keys::rated, c.ratedBefore);
    Panel p(h);
    p.rating->Rateobjj->setActive(true);  // the hub opened it
    // The table counts stars from one and RateCount from zero, so 5 becomes index 4. A 0 skips the
    // call and leaves the panel without a choice.
    if (c.star) p.rating->RateCount(c.star - 1);
    for (const char* press : c.presses) ASSERT_TRUE(p.rating->callMethod(press));
    // The mail leaves a second after the press, so one and a half seconds is enough for it and
    // would also let a wrongly sent second one show up.
    h.seconds(1.5);

    std::vector<std::string> bodies;
    for (const auto& m : h.mailer.sent()) {
      bodies.push_back(m.body);
      EXPECT_EQ(m.subject, "Groundworks Review : " + std::to_string(c.star));
      EXPECT_EQ(m.from, kMailbox);
      EXPECT_EQ(m.to, kMailbox);
    }
    EXPECT_EQ(bodies, c.bodies);
    EXPECT_EQ(h.log.count("success"), int(c.bodies.size()));
    EXPECT_EQ(h.urlOpener.opened(), c.storeOpened ? std::vector<std::string>{"market://details?id=com.groundworks.construction"}
                                                  : std::vector<std::string>{});
    // The flag turns "true" along with the opened store page. A poor rating leaves it as it was,
    // even though its mail went out.
    EXPECT_EQ(h.prefs.getString(keys::rated), c.storeOpened ? "true" : c.ratedBefore);
    EXPECT_EQ(p.rating->Rateobjj->activeSelf(), c.panelOpen);
    // activeSelf reads the object's own flag, not its parent's. That is why RateHolder may count
    // as shown while the Rateobjj above it is closed: a plain close leaves the inner flag alone,
    // and submit clears it.
    EXPECT_EQ(p.rating->RateHolder->activeSelf(), c.holderShown);
  }
}

// RateCountt is static and so outlives the destroyed panel. The second panel gets no RateCount
// call, and the 3 in its mail can only come from the first.
TEST(RatingPanel, APanelOpenedAgainLaterInTheRunMailsThePreviousChoice) {
  Harness h;
  {
    Panel first(h);
    first.rating->RateCount(2);
    first.rating->OnSubmitRate();  // three stars: nothing yet
    eng::destroy(&first.rating->gameObject());
    h.frames(1);
  }
  Panel again(h);
  again.rating->CloseRate();
  h.seconds(1.5);
  ASSERT_EQ(h.mailer.sent().size(), 1u);
  EXPECT_EQ(h.mailer.sent()[0].body, "Skipped \n Rated stars : 3");
}

TEST(RatingPanel, TheMailWaitsASecondOfGameTime) {
  Harness h;
  Panel p(h);
  p.rating->RateCount(1);
  // Time is stopped before the close, so the whole one-second wait falls into the frozen stretch
  // and none of the ten seconds counts towards it.
  h.world.timeScale = 0;
  p.rating->CloseRate();
  h.seconds(10);
  EXPECT_TRUE(h.mailer.sent().empty()) << "frozen game time holds the mail";
  h.world.timeScale = 1;
  h.seconds(0.9);
  EXPECT_TRUE(h.mailer.sent().empty());
  // 0.9 and 0.2 make 1.1 seconds of running game time, just past the one-second wait.
  h.seconds(0.2);
  EXPECT_EQ(h.mailer.sent().size(), 1u);
}

// Sends through the real mailer to a server on loopback. The constructor body runs after the
// members are built, so the server already has its port when the settings are written.
class FeedbackMail : public testing::Test {
 protected:
  FeedbackMail() {
    settings.set("mail.host", "localhost");
    settings.set("mail.port", std::to_string(server.port()));
    settings.set("mail.address", kMailbox);
    settings.set("mail.password", kPassword);
    settings.set("mail.timeout_s", "10");
    settings.set("http.ca_file", certs.ca().string());
  }

  // The run with the real mailer instead of the harness's recording one.
  void useSmtp(Harness& h) {
    // Call this after the harness is built and before a mail is due: it takes the place of what is
    // installed, and it passes pointers to the harness's other services, which must still be
    // alive.
    platform::install({.http = &h.http, .mailer = &smtp, .urlOpener = &h.urlOpener, .notifications = &h.notifications});
  }

  // The order of these members matters. The certificates are written into the folder and the
  // server is built from both; on the way out the server goes first, while its folder still
  // exists.
  TempFolder folder;
  TestSettings settings;
  TestCerts certs = makeTestCerts(folder.path() / "ca");
  SmtpServer server{certs, kMailbox, kPassword, folder.path() / "received"};
  platform::SmtpMailer smtp;
};

TEST_F(FeedbackMail, AGoodAndAPoorRatingArriveAsTheirTwoMails) {
  Harness h;
  useSmtp(h);
  {
    Panel good(h);
    good.rating->RateCount(4);
    good.rating->OnSubmitRate();
  }
  // The submit above stored "true", and with that the second panel's close would send nothing.
  h.prefs.setString(keys::rated, "false");  // another player on another phone, as far as the mail goes
  {
    Panel poor(h);
    poor.rating->RateCount(2);
    poor.rating->CloseRate();
  }
  // Sending takes real time on worker threads, so frames are run until both successes are logged,
  // with 30 as the limit. The wait on the server that follows covers the receiving side.
  ASSERT_TRUE(runUntilReal(h, [&] { return h.log.count("success") == 2; }, 30));
  ASSERT_TRUE(server.waitForMessages(2, 10));
  std::vector<nlohmann::json> mails = server.messages();
  ASSERT_EQ(mails.size(), 2u);
  // Each mail's subject carries the count when it was built, a second after the request: both
  // were built after the second choice.
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& m : mails) {
    got.push_back({m["subject"], m["body"]});
    EXPECT_EQ(m["mail_from"], kMailbox);
    EXPECT_EQ(m["rcpt_tos"], nlohmann::json::array({kMailbox}));
    EXPECT_EQ(m["login"], kMailbox);
  }
  std::sort(got.begin(), got.end());  // two workers race; either may land first
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                     {"Groundworks Review : 3", "No Issues \n Rated stars : 5\n"},
                     {"Groundworks Review : 3", "Skipped \n Rated stars : 3\n"},
                 }));
}

TEST_F(FeedbackMail, FiveStarsSubmittedAndThreeClosedEachArriveWithTheirOwnCount) {
  // The expected body ends in one more newline than the text handed to the mailer.
  struct Case {
    int star;
    const char* press;
    std::string subject;
    std::string body;  // as the server's parser reads it
  };
  const std::vector<Case> cases = {
      {5, "OnSubmitRate", "Groundworks Review : 5", "No Issues \n Rated stars : 5\n"},
      {3, "CloseRate", "Groundworks Review : 3", "Skipped \n Rated stars : 3\n"},
  };
  // The server belongs to the fixture and keeps its mails across the cases, so case i expects i +
  // 1 in total and finds its own at index i. The harness is new each time, so a logged "success"
  // belongs to the current case.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].press);
    Harness h;
    useSmtp(h);
    Panel p(h);
    p.rating->RateCount(cases[i].star - 1);
    ASSERT_TRUE(p.rating->callMethod(cases[i].press));
    ASSERT_TRUE(runUntilReal(h, [&] { return h.log.has("success"); }, 30));
    ASSERT_TRUE(server.waitForMessages(i + 1, 10));
    ASSERT_EQ(server.messages().size(), i + 1) << "exactly one mail each";
    nlohmann::json m = server.messages()[i];
    EXPECT_EQ(m["subject"], cases[i].subject);
    EXPECT_EQ(m["body"], cases[i].body);
    EXPECT_EQ(m["login"], kMailbox);
  }
}

TEST_F(FeedbackMail, AWrongPasswordDeliversNothingAndNoPasswordIsLogged) {
  // The wrong password ends with the right one, so the search for the right one below would also
  // catch a log line holding just the tail of the wrong one.
  const std::string wrong = "Wr0ng-" + std::string(kPassword);
  settings.set("mail.password", wrong);
  Harness h;
  useSmtp(h);
  Panel p(h);
  p.rating->RateCount(4);
  p.rating->OnSubmitRate();
  // The failure line marks the end of the attempt. Checking for missing mails before it appeared
  // would prove nothing.
  ASSERT_TRUE(runUntilReal(h, [&] { return h.log.hasPart("mail: cannot send"); }, 30));
  EXPECT_FALSE(h.log.has("success"));
  EXPECT_TRUE(server.messages().empty());
  EXPECT_TRUE(h.log.nowhere(wrong));
  EXPECT_TRUE(h.log.nowhere(kPassword));
  EXPECT_EQ(h.prefs.getString(keys::rated), "true") << "the rating stands without its mail";
}

}  // namespace
