/*
 * Splits the query of a page's address into decoded pairs and sorts them into run options,
 * settings and refusals. readPageQuery takes its pairs from parseQuery and checks each key against
 * the declared settings. It doesn't work out the host itself: the caller passes the verdict in as
 * `loopback`, the kind of answer isLoopbackHost gives. Nothing here keeps state between calls.
 */
#include "src/platform/page_query.h"

#include "engine/app/settings.h"

namespace platform {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A "%" not followed by two hex digits stays as it is, as browsers read it.
std::string decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    int hi = 0, lo = 0;
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && (hi = hexDigit(text[i + 1])) >= 0 &&
               (lo = hexDigit(text[i + 2])) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, the code of "/". The result is not decoded again, so "%252F"
      // ends as the text "%2F".
      out += char(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

QueryPairs parseQuery(std::string_view query) {
  if (!query.empty() && query[0] == '?') query.remove_prefix(1);
  QueryPairs out;
  while (!query.empty()) {
    size_t end = query.find('&');
    std::string_view part = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    if (part.empty()) continue;
    size_t eq = part.find('=');
    // Splitting comes before decoding, so an escaped "&" or "=" stays inside its key or value.
    // Only the first "=" splits: "a=b=c" gives "a" and "b=c".
    if (eq == std::string_view::npos)
      out.emplace_back(decode(part), "");
    else
      out.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
  }
  return out;
}

bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // 127.0.0.0/8 written as four decimal parts of 0 to 255.
  if (host.substr(0, 4) != "127.") return false;
  int parts = 1, value = 0;
  size_t digits = 0;
  for (char c : host) {
    if (c == '.') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
      value = 0;
    } else if (c >= '0' && c <= '9' && digits < 3) {
      value = value * 10 + (c - '0');
      if (++digits, value > 255) return false;
    } else {
      return false;
    }
  }
  // The digit check refuses a trailing dot, as in "127.0.0.".
  return parts == 4 && digits > 0;
}

PageRequest readPageQuery(std::string_view query, bool loopback, const eng::Settings& settings) {
  PageRequest out;
  for (auto& [key, value] : parseQuery(query)) {
    bool option = key == "level" || key == "autopilot" || key == "print-prefs";
    bool secret = false;
    for (const eng::SettingSpec& s : settings.all())
      if (s.key == key) secret = s.secret;
    // The order picks the log line: a secret is refused even on a loopback page. Refusals name the
    // key but leave out the value, so a password in the address is not copied into them.
    if (!option && !settings.isDeclared(key))
      out.refused.push_back("web: unknown option or setting in the address: " + key);
    else if (secret)
      out.refused.push_back("web: " + key + " is a secret and is not taken from the address");
    else if (!loopback)
      out.refused.push_back("web: " + key + " is taken from the address only on a page served from this machine");
    else
      (option ? out.options : out.settings).emplace_back(std::move(key), std::move(value));
  }
  return out;
}

}  // namespace platform
