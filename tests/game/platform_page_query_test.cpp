// The browser build's page address: its query's pairs, whether the page is on loopback, and what
// of the address a page takes.
#include <gtest/gtest.h>

#include "engine/app/settings.h"
#include "src/platform/page_query.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The whole vector is compared, so order and repeated keys count. A pair splits at its first "=",
// giving "1=2" for "?a=1=2"; empty pieces between "&" vanish, a bare name gets an empty value, and
// malformed escapes such as "%zz" stay as written.
TEST(PageQuery, ReadsPairsInOrderDecoded) {
  struct Case {
    const char* query;
    Pairs expected;
  } cases[] = {
      {"", {}},
      {"?", {}},
      {"?level=1&autopilot=1", {{"level", "1"}, {"autopilot", "1"}}},
      {"level=2", {{"level", "2"}}},
      {"?remote.game_url=https%3A%2F%2F127.0.0.1%3A8443%2Fgame.json",
       {{"remote.game_url", "https://127.0.0.1:8443/game.json"}}},
      {"?a=x+y%20z", {{"a", "x y z"}}},
      {"?a=1=2", {{"a", "1=2"}}},
      {"?&&flag&b=", {{"flag", ""}, {"b", ""}}},
      {"?a=%zz%4", {{"a", "%zz%4"}}},
      {"?a=1&a=2", {{"a", "1"}, {"a", "2"}}},
      {"?%61=%C3%A9", {{"a", "\xC3\xA9"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::parseQuery(c.query), c.expected) << c.query;
}

TEST(PageQuery, KnowsLoopbackHosts) {
  for (const char* host : {"localhost", "127.0.0.1", "127.1.2.3", "127.255.255.255", "[::1]"})
    EXPECT_TRUE(platform::isLoopbackHost(host)) << host;
  for (const char* host : {"", "example.org", "127.0.0.1.example.org", "127.0.0", "127.0.0.256", "128.0.0.1",
                           "localhost.example.org", "127..0.1", "127.0.0.1:80", "10.0.0.1", "[::2]"})
    EXPECT_FALSE(platform::isLoopbackHost(host)) << host;
}

// Only a page served from this machine takes run options and settings from its address, and
// none takes a secret: a published page's link can neither unlock the campaign nor redirect
// the game's network.
TEST(PageQuery, OnlyALoopbackPageTakesOptionsAndSettingsFromItsAddress) {
  eng::Settings settings;
  settings.declare("remote.game_url", "", "the game's configuration document");
  settings.declare("mail.password", "", "the mailbox's password", true);
  const std::string query =
      "?level=20&autopilot=1&print-prefs&remote.game_url=https%3A%2F%2Fcfg.example%2Fg.json&mail.password=x&bogus=1";
  struct Case {
    bool loopback;
    Pairs options, taken;
    std::vector<std::string> refusedKeys;
  } cases[] = {
      {true,
       {{"level", "20"}, {"autopilot", "1"}, {"print-prefs", ""}},
       {{"remote.game_url", "https://cfg.example/g.json"}},
       {"mail.password", "bogus"}},
      {false, {}, {}, {"level", "autopilot", "print-prefs", "remote.game_url", "mail.password", "bogus"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loopback ? "loopback page" : "published page");
    platform::PageRequest page = platform::readPageQuery(query, c.loopback, settings);
    EXPECT_EQ(page.options, c.options);
    EXPECT_EQ(page.settings, c.taken);
    ASSERT_EQ(page.refused.size(), c.refusedKeys.size());
    for (size_t i = 0; i < c.refusedKeys.size(); ++i)
      EXPECT_NE(page.refused[i].find(" " + c.refusedKeys[i]), std::string::npos) << page.refused[i];
  }
  // The secret is refused as a secret everywhere, the unknown key as unknown.
  platform::PageRequest published = platform::readPageQuery(query, false, settings);
  EXPECT_EQ(published.refused[0], "web: level is taken from the address only on a page served from this machine");
  EXPECT_EQ(published.refused[4], "web: mail.password is a secret and is not taken from the address");
  EXPECT_EQ(published.refused[5], "web: unknown option or setting in the address: bogus");
}

}  // namespace
