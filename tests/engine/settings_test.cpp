// Settings from outside (a file, --set): a number must lie in its declared range, the same on a
// line of a file as in --set; a byte-order mark starts a file harmlessly; bytes that are not text
// are escaped in every message; a folder is no settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/settings.h"

namespace {

eng::Settings declared() {
  eng::Settings s;
  s.declareNumber("t.timeout_s", "10", "", {.min = 0, .max = 120, .minExcluded = true});
  s.declareNumber("t.port", "587", "", {.min = 1, .max = 65535, .whole = true});
  s.declareNumber("t.scale", "", "", {.min = 0.25, .max = 1});
  s.declare("t.name", "x", "");
  return s;
}

TEST(Settings, ANumberOutsideItsRangeIsRefusedNamingTheSettingAndItsRange) {
  struct Case {
    std::string line;
    bool taken;
    std::string says;  // when refused
  };
  const Case cases[] = {
      {"t.timeout_s=1e300", false, "t.timeout_s must be a number over 0 up to 120, not '1e300'"},
      {"t.timeout_s=0", false, "over 0 up to 120"},
      {"t.timeout_s=-5", false, "over 0 up to 120"},
      {"t.timeout_s=nan", false, "over 0 up to 120"},
      {"t.timeout_s=inf", false, "over 0 up to 120"},
      {"t.timeout_s=10s", false, "not '10s'"},
      {"t.timeout_s=", false, "not ''"},  // its default is a number: empty is none
      {"t.timeout_s=120", true, ""},
      {"t.timeout_s=0.5", true, ""},
      {"t.port=0", false, "t.port must be a whole number from 1 to 65535"},
      {"t.port=65536", false, "from 1 to 65535"},
      {"t.port=587.5", false, "whole number"},
      {"t.port=0x50", false, "whole number"},
      {"t.port=1e3", false, "whole number"},  // read as 1 by a whole number's reader
      {"t.port=2525", true, ""},
      {"t.scale=0.2", false, "t.scale must be a number from 0.25 to 1"},
      {"t.scale=", true, ""},  // empty is its default: the quality's own
      {"t.scale=0.5", true, ""},
      {"t.name=1e300", true, ""},  // a text takes any value
  };
  for (const Case& c : cases) {
    for (bool fromFile : {false, true}) {
      eng::Settings s = declared();
      std::string key = c.line.substr(0, c.line.find('='));
      std::string before = s.value(key), error;
      bool taken = fromFile ? s.loadText(c.line + "\n", "my.cfg", &error) : s.setFromText(c.line, &error);
      EXPECT_EQ(taken, c.taken) << c.line << (fromFile ? " in a file" : " by --set");
      if (c.taken) {
        EXPECT_EQ(s.value(key), c.line.substr(c.line.find('=') + 1));
        continue;
      }
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      if (fromFile) {
        EXPECT_EQ(error.rfind("my.cfg:1: ", 0), 0u) << error;
      }
      EXPECT_EQ(s.value(key), before) << "a refused value changes nothing";
    }
  }
}

TEST(Settings, AByteOrderMarkStartsAFileAndOtherBytesAreEscapedInMessages) {
  eng::Settings s = declared();
  std::string error;
  EXPECT_TRUE(s.loadText("\xEF\xBB\xBFt.port=25\n", "bom.cfg", &error)) << error;
  EXPECT_EQ(s.value("t.port"), "25");

  struct Case {
    std::string text, says;
  };
  const Case cases[] = {
      // A mark anywhere but the start is part of a key, and shown.
      {"t.port=1\n\xEF\xBB\xBFt.port=2\n", "bom.cfg:2: unknown setting '\\xef\\xbb\\xbft.port'"},
      {"\x1b]0;owned\x07\x1b[2J=1\n", "unknown setting '\\x1b]0;owned\\x07\\x1b[2J'"},
      {"\x9b\x01 t.name\n", "expected KEY=VALUE, got '\\x9b\\x01 t.name'"},
      {"t.port=\x1b[31m7\n", "not '\\x1b[31m7'"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(s.loadText(c.text, "bom.cfg", &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    for (unsigned char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "raw byte " << int(ch) << " in " << error;
  }
}

TEST(Settings, AFolderIsNoSettingsFile) {
  eng::Settings s = declared();
  std::string error;
  EXPECT_FALSE(s.loadFile(std::filesystem::temp_directory_path().string(), &error));
  EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
  EXPECT_FALSE(s.loadFile("/no/such/file.cfg", &error));
  EXPECT_NE(error.find("cannot read settings file '/no/such/file.cfg'"), std::string::npos) << error;
}

}  // namespace
