// The browser build takes its options and settings from the page's address
// ("?level=1&remote.game_url=https%3A%2F%2F..."). Plain functions of the text, so the desktop's
// tests check them too.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The query's KEY=VALUE pairs in order, percent-decoded and with "+" read as a space; the
// leading "?" is optional, empty parts are skipped and a part without "=" has an empty value.
std::vector<std::pair<std::string, std::string>> parseQuery(std::string_view query);

// True for the names a page served from this machine has: localhost, 127.x.y.z and [::1].
bool isLoopbackHost(std::string_view host);

}  // namespace platform
