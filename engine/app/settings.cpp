/*
 * Keeps the process's settings in two maps: the declared specs with their defaults, and the values
 * set over them. Files and texts are cut into lines by loadText, and each line goes through
 * setFromText to set, which refuses undeclared keys, so declarations must come before loading.
 * Reads look at the set values first, then at the default, and the typed getters convert that text
 * on each call.
 */
#include "engine/app/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace eng {

namespace {
std::string trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}
}  // namespace

Settings& Settings::get() {
  static Settings s;
  return s;
}

void Settings::declare(std::string key, std::string defaultValue, std::string help, bool secret) {
  if (specs_.count(key)) return;
  // The map's key and the spec each need their own string, so one copy is made before `key` is
  // moved from.
  std::string k = key;
  specs_.emplace(std::move(k), SettingSpec{std::move(key), std::move(defaultValue), std::move(help), secret});
}

bool Settings::isDeclared(std::string_view key) const { return specs_.find(key) != specs_.end(); }

const std::string& Settings::value(std::string_view key) const {
  // A static string, so that the returned reference stays valid for an undeclared key.
  static const std::string empty;
  if (auto v = values_.find(key); v != values_.end()) return v->second;
  if (auto s = specs_.find(key); s != specs_.end()) return s->second.defaultValue;
  return empty;
}

// atoi and atof read a leading number and give 0 when there is none: "8080x" reads as 8080.
int Settings::intValue(std::string_view key) const { return std::atoi(value(key).c_str()); }
double Settings::floatValue(std::string_view key) const { return std::atof(value(key).c_str()); }

bool Settings::boolValue(std::string_view key) const {
  std::string v = value(key);
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return v == "1" || v == "true" || v == "yes" || v == "on";
}

bool Settings::set(std::string_view key, std::string v) {
  if (!isDeclared(key)) return false;
  values_[std::string(key)] = std::move(v);
  return true;
}

bool Settings::setFromText(std::string_view text, std::string* error) {
  // Only the first '=' splits, so a value may contain more: "a = b=c" sets a to "b=c".
  size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    if (error) *error = "expected KEY=VALUE, got '" + std::string(text) + "'";
    return false;
  }
  std::string key = trim(text.substr(0, eq));
  if (!set(key, trim(text.substr(eq + 1)))) {
    if (error) *error = "unknown setting '" + key + "' (see --help)";
    return false;
  }
  return true;
}

bool Settings::loadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  // An empty file marks `text` as failed and not `in`, so it loads as a file with no settings.
  if (in) text << in.rdbuf();
  if (!in) {
    if (error) *error = "cannot read settings file '" + path + "'";
    return false;
  }
  return loadText(text.str(), path, error);
}

bool Settings::loadText(std::string_view text, const std::string& name, std::string* error) {
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    // With no newline left, find returns npos, the largest size_t, and min turns it into the end
    // of the text.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string t = trim(text.substr(start, end - start));
    start = end + 1;
    ++number;
    // '#' counts only at the start of a line; later in the line it is part of the value.
    if (t.empty() || t[0] == '#') continue;
    std::string why;
    // Loading stops at the first bad line, and the settings from the lines before it stay set.
    if (!setFromText(t, &why)) {
      if (error) *error = name + ":" + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}

// The map's order gives the sorting. These are copies of the declarations, with defaults and not
// the values in force.
std::vector<SettingSpec> Settings::all() const {
  std::vector<SettingSpec> out;
  for (auto& [k, s] : specs_) out.push_back(s);
  return out;
}

}  // namespace eng
