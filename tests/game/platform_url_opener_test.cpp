// The desktop's URL opener with a stand-in for xdg-open that writes down the arguments it got:
// whatever a URL holds, it must arrive as exactly one argument, untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "src/platform/url_opener.h"
#include "tests/game/platform_servers.h"

namespace {

using namespace platform_test;

class UrlOpenerTest : public testing::Test {
 protected:
  UrlOpenerTest() {
    // Writes its arguments as JSON, whole or not at all, so the test never reads half of them.
    std::ofstream(program) << "#!/usr/bin/python3\n"
                              "import json, os, sys\n"
                              "out = " << nlohmann::json(argsFile.string()).dump() << "\n"
                              "with open(out + '.tmp', 'w') as f:\n"
                              "    json.dump(sys.argv[1:], f)\n"
                              "os.replace(out + '.tmp', out)\n";
    ::chmod(program.c_str(), 0755);
    settings.set("platform.url_opener", program.string());
  }

  // The arguments the opener got; null if it did not write them within `maxSeconds`.
  nlohmann::json argsSeen(double maxSeconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!fs::exists(argsFile) && std::chrono::steady_clock::now() < deadline) {
      opener.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!fs::exists(argsFile)) return nullptr;
    std::ifstream in(argsFile);
    nlohmann::json args = nlohmann::json::parse(in);
    fs::remove(argsFile);
    return args;
  }

  TempFolder folder;
  TestSettings settings;
  fs::path program = folder.path() / "fake-opener";
  fs::path argsFile = folder.path() / "args.json";
  platform::DesktopUrlOpener opener;
};

TEST_F(UrlOpenerTest, TheUrlIsOneArgumentWhateverItHolds) {
  const std::vector<std::string> urls = {
      "https://play.google.com/store/apps/details?id=com.groundworks.construction&hl=en",
      "market://details?id=x;rm -rf ~",
      "https://example.com/a b\"c'd|&<>*?$(touch " + (folder.path() / "pwned").string() + ")",
      "https://example.com/two\nlines\ttab",
      "https://example.com/${HOME}/~/%20",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(argsSeen(), nlohmann::json::array({url}));
  }
  EXPECT_FALSE(fs::exists(folder.path() / "pwned"));
}

TEST_F(UrlOpenerTest, WhatIsNoUrlIsNotHandedOn) {
  eng::LogCapture log;
  for (const std::string& url : {std::string(), std::string("--help"), std::string("-x https://a")}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(opener.open(url));
  }
  EXPECT_TRUE(log.hasPart("not a URL"));
}

TEST_F(UrlOpenerTest, AMissingOpenerProgramIsReportedNotFatal) {
  settings.set("platform.url_opener", (folder.path() / "no-such-opener").string());
  eng::LogCapture log;
  EXPECT_FALSE(opener.open("https://example.com/"));
  EXPECT_TRUE(log.hasPart("url: cannot run"));
}

TEST_F(UrlOpenerTest, RecordModeOnlyLogs) {
  settings.set("platform.url_opener", "record");
  eng::LogCapture log;
  EXPECT_TRUE(opener.open("https://example.com/rate"));
  EXPECT_TRUE(log.has("url: open https://example.com/rate"));
  EXPECT_TRUE(argsSeen(0.2).is_null());  // nothing was run
}

}  // namespace
