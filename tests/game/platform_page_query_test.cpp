// The browser build's page address: its query's pairs and whether the page is on loopback.
#include <gtest/gtest.h>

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

}  // namespace
