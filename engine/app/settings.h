// Settings of the build: addresses, ids, accounts, paths. Each is declared once with its default
// and a help line; a settings file (KEY=VALUE lines) and command-line overrides set them. Secret
// settings (passwords) are never printed with their value.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SettingSpec {
  std::string key;
  std::string defaultValue;
  std::string help;
  bool secret = false;
};

class Settings {
 public:
  // The settings of this process.
  static Settings& get();

  // Declares a setting; declaring the same key again keeps the first declaration.
  void declare(std::string key, std::string defaultValue, std::string help, bool secret = false);
  bool isDeclared(std::string_view key) const;
  // The value, or the default when none was set; an undeclared key reads as "".
  const std::string& value(std::string_view key) const;
  int intValue(std::string_view key) const;
  double floatValue(std::string_view key) const;
  // "1", "true", "yes", "on" (any case) are true.
  bool boolValue(std::string_view key) const;
  // Sets a declared setting; an unknown key is refused (false) so typos do not pass silently.
  bool set(std::string_view key, std::string value);
  // Reads KEY=VALUE lines (blank lines and # comments skipped). Returns false with `error` set
  // when the file cannot be read or a line is malformed or names an unknown setting.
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
