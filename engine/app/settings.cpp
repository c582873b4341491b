/*
 * Keeps a process-wide table of declared settings and, apart from it, the values set over their
 * defaults. Declarations must come first, because a key without one is refused when set. A file's
 * text is cut into lines, each line is split at its equals sign, and the pair goes through the
 * same check as a single override. Reads look for a set value, then the default, and turn the text
 * into a number or a flag on every call.
 */
#include "engine/app/settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng {

namespace {
std::string trim(std::string_view s) {
  // The cast matters: isspace is undefined for negative chars, which UTF-8 bytes can be. All-blank
  // text ends with a == b and gives "".
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

std::string shortNumber(double v) {
  char buf[32];
  // %g drops trailing zeros, so 120.0 prints as "120"; from a million up it turns to exponents
  // ("1e+06").
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Whether `text` is a decimal number in `r` (no hex, no "inf": what the game reads with atoi
// and atof alike), finite, whole where it must be.
bool inRange(const std::string& text, const NumberRange& r) {
  // The character check comes first because strtod alone would also take leading spaces, hex,
  // "inf" and "nan". For a whole number it refuses "1e3" and "2.0" too.
  if (text.empty() || text.find_first_not_of(r.whole ? "0123456789+-" : "0123456789+-.eE") != std::string::npos)
    return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // Text left over fails, as in "1-2", where strtod stops at the minus; so does an overflow such
  // as "1e999", which comes back infinite.
  if (*end != '\0' || !std::isfinite(v)) return false;
  return (r.minExcluded ? v > r.min : v >= r.min) && v <= r.max;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::string describeRange(const NumberRange& r) {
  std::string out = r.whole ? "a whole number " : "a number ";
  out += (r.minExcluded ? "over " + shortNumber(r.min) + " up to " : "from " + shortNumber(r.min) + " to ") +
         shortNumber(r.max);
  return out;
}

Settings& Settings::get() {
  static Settings s;
  return s;
}

void Settings::declare(std::string key, std::string defaultValue, std::string help, bool secret) {
  if (specs_.count(key)) return;
  std::string k = key;
  specs_.emplace(std::move(k),
                 SettingSpec{std::move(key), std::move(defaultValue), std::move(help), secret, std::nullopt});
}

void Settings::declareNumber(std::string key, std::string defaultValue, std::string help, NumberRange range) {
  // A copy for the lookup below, since the key itself is moved away.
  std::string k = key;
  declare(std::move(key), std::move(defaultValue), std::move(help));
  specs_.find(k)->second.range = range;
}

bool Settings::isDeclared(std::string_view key) const { return specs_.find(key) != specs_.end(); }

const std::string& Settings::value(std::string_view key) const {
  // Static, so the returned reference outlives the call.
  static const std::string empty;
  if (auto v = values_.find(key); v != values_.end()) return v->second;
  if (auto s = specs_.find(key); s != specs_.end()) return s->second.defaultValue;
  return empty;
}

int Settings::intValue(std::string_view key) const { return std::atoi(value(key).c_str()); }
double Settings::floatValue(std::string_view key) const { return std::atof(value(key).c_str()); }

bool Settings::boolValue(std::string_view key) const {
  std::string v = value(key);
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return v == "1" || v == "true" || v == "yes" || v == "on";
}

bool Settings::set(std::string_view key, std::string v, std::string* why) {
  auto spec = specs_.find(key);
  if (spec == specs_.end()) {
    if (why) *why = "unknown setting '" + escaped(key) + "' (see --help)";
    return false;
  }
  const std::optional<NumberRange>& range = spec->second.range;
  // A number setting can be blanked only if its default is blank; intValue then reads it as 0.
  bool emptyAllowed = v.empty() && spec->second.defaultValue.empty();
  if (range && !emptyAllowed && !inRange(v, *range)) {
    if (why) *why = spec->first + " must be " + describeRange(*range) + ", not '" + escaped(v) + "'";
    return false;
  }
  values_[std::string(key)] = std::move(v);
  return true;
}

bool Settings::setFromText(std::string_view text, std::string* error) {
  // Only the first equals sign splits, so "a = b=c" sets a to "b=c".
  size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    if (error) *error = "expected KEY=VALUE, got '" + escaped(text) + "'";
    return false;
  }
  return set(trim(text.substr(0, eq)), trim(text.substr(eq + 1)), error);
}

bool Settings::loadFile(const std::string& path, std::string* error) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = "settings file '" + escaped(path) + "' is not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // Tests the file stream, not the text stream: an empty file inserts nothing, which marks the
  // text stream as failed though the read was fine.
  if (!in) {
    if (error) *error = "cannot read settings file '" + escaped(path) + "'";
    return false;
  }
  return loadText(text.str(), path, error);
}

bool Settings::loadText(std::string_view text, const std::string& name, std::string* error) {
  // Some editors start a UTF-8 file with a byte-order mark; it is no part of the first key.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    // A last line without a line break ends at the text's size.
    size_t end = std::min(text.find('\n', start), text.size());
    // Trimming also drops the carriage return of a CRLF file.
    std::string t = trim(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (t.empty() || t[0] == '#') continue;
    std::string why;
    // Stops at the first bad line; the lines before it stay set.
    if (!setFromText(t, &why)) {
      if (error) *error = escaped(name) + ":" + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}

std::vector<SettingSpec> Settings::all() const {
  std::vector<SettingSpec> out;
  for (auto& [k, s] : specs_) out.push_back(s);
  return out;
}

}  // namespace eng
