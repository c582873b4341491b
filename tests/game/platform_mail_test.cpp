// The feedback mail against a real SMTP server on loopback that insists on STARTTLS and a login,
// and keeps what it receives for the test to read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "src/platform/mail.h"
#include "tests/game/platform_servers.h"
#include "tests/support/recording_platform.h"

namespace {

using namespace platform_test;
using platform::MailHandle;
using platform::MailMessage;
using platform::SmtpMailer;

// Each test writes the mailbox into the settings first, because a mailer is built without
// arguments and finds host, port, login and CA there. A send returns a handle at once; finish()
// polls until the handles report done, and only then are the result, the captured log and the
// messages the server stored compared. MailTest keeps one server and one set of settings for a
// whole test, while the plain tests build a server per case because each case needs a different
// one. The last test swaps in a recording mailer and needs no server.
constexpr const char* kMailbox = "feedback@localhost";
constexpr const char* kPassword = "Tr4ctor-Pa55word!";

// What the frames do; false if the mails did not finish within `maxSeconds` (far beyond what
// a loopback mail takes, and beyond mail.timeout_s as these tests set it).
bool finish(platform::Mailer& mailer, const std::vector<MailHandle>& sends, double maxSeconds = 30) {
  // The double-based duration lets `maxSeconds` hold fractions, and the steady clock keeps the
  // limit immune to changes of the system time.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  auto allDone = [&] {
    for (const MailHandle& s : sends)
      if (!s->done()) return false;
    return true;
  };
  // The deadline only ends the waiting; the result comes from asking the handles again below, so a
  // mail that finishes during the last sleep still counts.
  while (!allDone() && std::chrono::steady_clock::now() < deadline) {
    mailer.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Gives the mailer one poll even when every handle was done before the loop began.
  mailer.poll();
  return allDone();
}

// Splits at CRLF only, so a bare line feed stays inside its line, and text after the last CRLF is
// left out. For example, "a\r\n\r\nb" gives "a" and an empty line.
std::vector<std::string> rawLines(const std::string& raw) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = raw.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(raw.substr(start, at - start));
  return lines;
}

// The mailbox on a test server, reachable and trusted, each mail given `timeout` seconds.
void useMailboxOn(const SmtpServer& server, const TestCerts& certs, TestSettings& settings, int timeout = 10) {
  settings.set("mail.host", "localhost");
  settings.set("mail.port", std::to_string(server.port()));
  settings.set("mail.address", kMailbox);
  settings.set("mail.password", kPassword);
  settings.set("mail.timeout_s", std::to_string(timeout));
  // Mail checks the server's certificate against the same CA setting as http, so this must name
  // the CA that made the server's certificate.
  settings.set("http.ca_file", certs.ca().string());
}

class MailTest : public testing::Test {
 protected:
  // The members are complete before this body runs, so the server's port is known by the time it
  // goes into the settings.
  MailTest() { useTestMailbox(); }

  void useTestMailbox() { useMailboxOn(server, certs, settings); }

  // The order of these members matters: the certificates and the server are initialised from the
  // folder's path, and destruction in reverse order ends the server before its folder.
  TempFolder folder;
  TestSettings settings;
  TestCerts certs = makeTestCerts(folder.path() / "ca");
  SmtpServer server{certs, kMailbox, kPassword, folder.path() / "received"};
};

TEST_F(MailTest, MailArrivesWithTheExactSubjectAndBody) {
  struct Case {
    const char* name;
    std::string subject;
    std::string body;
    std::string expectedSubject;
    std::string expectedBody;  // as the server's parser reads it
  };
  const std::string longLine(2500, 'x');  // beyond SMTP's 998-character line limit
  // A body without a final line break is expected back with one, and CRLF inside a body reads back
  // as a plain line feed.
  const std::vector<Case> cases = {
      {"plain", "Rating: 2 stars", "The dozer is too slow.\nPlease fix.", "Rating: 2 stars",
       "The dozer is too slow.\nPlease fix.\n"},
      {"UTF-8 everywhere", "Bewertung: ★★☆☆☆ – Ärger mit dem Bagger", "Grüße aus Köln 👷\r\nzweite Zeile\n",
       "Bewertung: ★★☆☆☆ – Ärger mit dem Bagger", "Grüße aus Köln 👷\nzweite Zeile\n"},
      {"lines SMTP gives a meaning of its own", "dots", ".\n..two dots\ntrailing space \n\n= sign =3D\n",
       "dots", ".\n..two dots\ntrailing space \n\n= sign =3D\n"},
      {"a very long line", "long", longLine, "long", longLine + "\n"},
      {"a line break in the subject cannot add a header", "Hi\r\nBcc: intruder@example.com", "body",
       "Hi  Bcc: intruder@example.com", "body\n"},
  };
  SmtpMailer mailer;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // The two empty fields leave the addresses to the mailer; the sender and recipient checks
    // below expect mail.address in both.
    MailHandle sent = mailer.send({"", "", c.subject, c.body});
    ASSERT_TRUE(finish(mailer, {sent}));
    ASSERT_TRUE(sent->ok()) << sent->error();
    // The server's list grows over the cases, so case i needs i + 1 messages before messages()[i]
    // may be read; the third case waits for three.
    ASSERT_TRUE(server.waitForMessages(i + 1, 10));
    nlohmann::json m = server.messages()[i];

    EXPECT_EQ(m["subject"], c.expectedSubject);
    EXPECT_EQ(m["body"], c.expectedBody);
    EXPECT_EQ(m["mail_from"], kMailbox);
    EXPECT_EQ(m["rcpt_tos"], nlohmann::json::array({kMailbox}));
    EXPECT_EQ(m["login"], kMailbox);

    const std::string raw = m["raw"];
    std::vector<std::string> lines = rawLines(raw);
    // Every line feed must follow a carriage return; `at > 0` keeps the look back inside the
    // string.
    for (size_t at = raw.find('\n'); at != std::string::npos; at = raw.find('\n', at + 1))
      ASSERT_TRUE(at > 0 && raw[at - 1] == '\r') << "a bare line feed at " << at;
    // The sizes exclude the CRLF, so the 2500-character body passes only if it was split up for
    // transport and joined again by the reader.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 998u);
    std::vector<std::string> names;
    for (const auto& h : m["headers"]) names.push_back(h[0]);
    // Comparing the whole list in order also proves that the subject with a line break added no
    // Bcc header.
    EXPECT_EQ(names, (std::vector<std::string>{"From", "To", "Subject", "Date", "Message-ID", "MIME-Version",
                                                "Content-Type", "Content-Transfer-Encoding"}));
    EXPECT_NE(raw.find("\r\nContent-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
    EXPECT_THAT(raw, testing::ContainsRegex("\r\nDate: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-3][0-9] "
                                            "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                            "20[0-9][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] \\+0000\r\n"));
    EXPECT_THAT(raw, testing::ContainsRegex("\r\nMessage-ID: <[0-9A-F]+\\.[0-9]+@localhost>\r\n"));
  }
}

TEST_F(MailTest, TwoMailsInQuickSuccessionBothArrive) {
  SmtpMailer mailer;
  // Both mails are handed over before the first poll, so the second is sent without waiting for
  // the first to finish.
  MailHandle first = mailer.send({"", "", "first", "one"});
  MailHandle second = mailer.send({"", "", "second", "two"});
  ASSERT_TRUE(finish(mailer, {first, second}));
  EXPECT_TRUE(first->ok()) << first->error();
  EXPECT_TRUE(second->ok()) << second->error();
  ASSERT_TRUE(server.waitForMessages(2, 10));
  std::vector<std::string> subjects;
  for (const auto& m : server.messages()) subjects.push_back(m["subject"]);
  std::sort(subjects.begin(), subjects.end());  // the two workers race; either may land first
  EXPECT_EQ(subjects, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MailTest, AMailThatCannotGoDeliversNothingAndNeverShowsThePassword) {
  TestCerts otherCa = makeTestCerts(folder.path() / "other-ca");
  RefusingPort refusing;
  struct Case {
    const char* name;
    const char* key;
    std::string value;
  };
  // Ends with the right password, so the two searches below cover a leak of the whole text as well
  // as of that part alone.
  const std::string wrongPassword = "Wr0ng-Pa55word-" + std::string(kPassword);
  const std::vector<Case> cases = {
      {"wrong password", "mail.password", wrongPassword},
      {"server certificate from a CA we do not trust", "http.ca_file", otherCa.ca().string()},
      {"server down", "mail.port", std::to_string(refusing.port())},
      {"no mail server set", "mail.host", ""},
      {"no mailbox set", "mail.address", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts every setting back first, so each case breaks exactly one and the change of the case
    // before does not carry over.
    useTestMailbox();
    settings.set(c.key, c.value);

    // A fresh capture per case keeps an earlier case's failure line from satisfying the check
    // below.
    eng::LogCapture log;
    SmtpMailer mailer;
    MailHandle sent = mailer.send({"", kMailbox, "Rating: 1 star", "feedback"});
    ASSERT_TRUE(finish(mailer, {sent}));
    EXPECT_FALSE(sent->ok());
    EXPECT_FALSE(sent->error().empty());
    for (const std::string& secret : {std::string(kPassword), wrongPassword}) {
      EXPECT_EQ(sent->error().find(secret), std::string::npos) << sent->error();
      EXPECT_TRUE(log.nowhere(secret));
    }
    EXPECT_TRUE(log.hasPart("mail: cannot send \"Rating: 1 star\""));
  }
  EXPECT_TRUE(server.messages().empty());
}

// A server that offers no STARTTLS, or answers it with an error, never hears the login: the
// password must not cross the network in the clear. (The server without STARTTLS would take it.)
TEST(MailServerWithoutTls, NeverGetsTheLoginNorTheMail) {
  const std::vector<std::pair<const char*, SmtpFaults::StartTls>> cases = {
      {"no STARTTLS offered", SmtpFaults::StartTls::Absent},
      {"STARTTLS answered with 454", SmtpFaults::StartTls::Refused},
  };
  for (const auto& [name, starttls] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    TestSettings settings;
    TestCerts certs = makeTestCerts(folder.path() / "ca");
    // The server knows the same mailbox and password that the settings hold, so a wrong login
    // cannot be the reason for the failure.
    SmtpServer server{certs, kMailbox, kPassword, folder.path() / "received", {.starttls = starttls}};
    useMailboxOn(server, certs, settings);

    eng::LogCapture log;
    SmtpMailer mailer;
    MailHandle sent = mailer.send({"", "", "Rating: 5 stars", "feedback"});
    ASSERT_TRUE(finish(mailer, {sent}));
    EXPECT_FALSE(sent->ok());
    EXPECT_TRUE(log.hasPart("mail: cannot send \"Rating: 5 stars\""));
    EXPECT_EQ(server.loginAttempts(), 0);
    EXPECT_TRUE(server.messages().empty());
    EXPECT_TRUE(log.nowhere(kPassword));
  }
}

// The mailer's end waits for the mails on their way and logs how each ended: a slow server gets
// its mail, one slower than mail.timeout_s is reported as not sent, and neither is left running.
TEST(MailerEnd, WaitsForTheMailsOnTheirWayUpToTheirTimeOut) {
  struct Case {
    const char* name;
    double serverDelay;
    bool arrives;
  };
  // With the time-out of 3 seconds set below, a delay of 1.5 fits and one of 5 does not.
  for (const Case& c : {Case{"slow server", 1.5, true}, Case{"server slower than the time-out", 5, false}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    TestSettings settings;
    TestCerts certs = makeTestCerts(folder.path() / "ca");
    SmtpServer server{certs, kMailbox, kPassword, folder.path() / "received", {.delaySeconds = c.serverDelay}};
    useMailboxOn(server, certs, settings, 3);

    // Created before the mailer, so it still captures what the mailer logs while it is being
    // destroyed.
    eng::LogCapture log;
    // Lives outside the block because the result is read after the mailer is gone.
    MailHandle sent;
    {
      SmtpMailer mailer;
      sent = mailer.send({"", "", "Last rating", "sent as the game closes"});
    }  // the game ends at once
    // Nothing polls in this test, so only the mailer's destructor can have brought the mail to its
    // end.
    ASSERT_TRUE(sent->done());
    EXPECT_EQ(sent->ok(), c.arrives) << sent->error();
    if (c.arrives) {
      EXPECT_TRUE(log.has("mail: sent \"Last rating\""));
      ASSERT_TRUE(server.waitForMessages(1, 10));
    } else {
      EXPECT_TRUE(log.hasPart("mail: cannot send \"Last rating\""));
      EXPECT_TRUE(server.messages().empty());
    }
  }
}

TEST(RecordingMailerTest, KeepsMailsAndFinishesThemAtTheNextPoll) {
  TestSettings settings;
  settings.set("mail.address", kMailbox);
  test::RecordingMailer mailer;
  MailHandle ok = mailer.send({"", "", "s1", "b1"});
  EXPECT_FALSE(ok->done());
  mailer.poll();
  EXPECT_TRUE(ok->ok());
  // Set after the first mail has finished, so only the second one fails.
  mailer.failWith("server down");
  MailHandle bad = mailer.send({"", "", "s2", "b2"});
  mailer.poll();
  EXPECT_FALSE(bad->ok());
  EXPECT_EQ(bad->error(), "server down");
  // The failed mail is kept as well, which makes two.
  ASSERT_EQ(mailer.sent().size(), 2u);
  EXPECT_EQ(mailer.sent()[1].to, kMailbox);  // filled in from mail.address, as the real one does
  EXPECT_EQ(mailer.sent()[1].subject, "s2");
}

}  // namespace
