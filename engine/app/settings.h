// Settings of the build: addresses, ids, accounts, paths. Each is declared once with its default
// and a help line; a settings file (KEY=VALUE lines) and command-line overrides set them. Secret
// settings (passwords) are never printed with their value.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The values a number setting may take: min to max, min itself left out when `minExcluded`
// (a time-out of 0 s is none), whole numbers only when `whole`.
struct NumberRange {
  double min = 0, max = 0;
  bool minExcluded = false;
  bool whole = false;
};

struct SettingSpec {
  std::string key;
  std::string defaultValue;
  std::string help;
  bool secret = false;
  std::optional<NumberRange> range;  // a number setting; empty only where its default is
};

// "from 1 to 65535", "over 0 up to 120": a range in words for messages and the help.
std::string describeRange(const NumberRange& r);

class Settings {
 public:
  // The settings of this process.
  static Settings& get();

  // Declares a setting; declaring the same key again keeps the first declaration.
  void declare(std::string key, std::string defaultValue, std::string help, bool secret = false);
  // Declares a number setting: a value outside `range` is refused when set.
  void declareNumber(std::string key, std::string defaultValue, std::string help, NumberRange range);
  bool isDeclared(std::string_view key) const;
  // The value, or the default when none was set; an undeclared key reads as "".
  const std::string& value(std::string_view key) const;
  int intValue(std::string_view key) const;
  double floatValue(std::string_view key) const;
  // "1", "true", "yes", "on" (any case) are true.
  bool boolValue(std::string_view key) const;
  // Sets a declared setting; an unknown key, or a number setting's value that is no number in its
  // range, is refused (false, with `why` naming the setting) so typos do not pass silently.
  bool set(std::string_view key, std::string value, std::string* why = nullptr);
  // Reads KEY=VALUE lines (blank lines and # comments skipped; a UTF-8 byte-order mark at the
  // start is skipped too). Returns false with `error` set when the file is no regular file or
  // cannot be read, or a line is malformed, names an unknown setting or a value out of range.
  bool loadFile(const std::string& path, std::string* error);
  // The same for the text of such a file; `name` starts the error's "name:line: why".
  bool loadText(std::string_view text, const std::string& name, std::string* error);
  // Parses one "KEY=VALUE" text (for --set).
  bool setFromText(std::string_view keyEqualsValue, std::string* error);
  // Every setting, sorted by key.
  std::vector<SettingSpec> all() const;
  // Back to the defaults (tests).
  void resetValues() { values_.clear(); }

 private:
  std::map<std::string, SettingSpec, std::less<>> specs_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace eng
