// The browser build takes its options and settings from the page's address
// ("?level=1&remote.game_url=https%3A%2F%2F..."). Plain functions of the text, so the desktop's
// tests check them too.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Settings;
}

namespace platform {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// The query's KEY=VALUE pairs in order, percent-decoded and with "+" read as a space; the
// leading "?" is optional, empty parts are skipped and a part without "=" has an empty value.
QueryPairs parseQuery(std::string_view query);

// True for the names a page served from this machine has: localhost, 127.x.y.z and [::1].
bool isLoopbackHost(std::string_view host);

// What a page's address asks for, sorted: the run options (level, autopilot, print-prefs) and
// the settings to take, in order, and one log line for each pair that is not taken.
struct PageRequest {
  QueryPairs options;
  QueryPairs settings;
  std::vector<std::string> refused;
};

// Sorts the query's pairs against the declared `settings`. Only a page served from this machine
// (`loopback`) takes options or settings from its address: a link to a published page must not
// open a locked level, play it by itself or point the game at another server. A secret setting
// is never taken from an address.
PageRequest readPageQuery(std::string_view query, bool loopback, const eng::Settings& settings);

}  // namespace platform
