/*
 * Opens a link in a new browser tab after checking its scheme, and logs the outcome either way.
 */
#include "src/platform/web/tab_url_opener.h"

#include "engine/core/log.h"

extern "C" int gw_open_tab(const char* url);

namespace platform {

namespace {
// The scheme must stand at the very start, in lower case. A NUL is refused because c_str() would
// end the address there.
bool openable(const std::string& url) {
  for (const char* scheme : {"https://", "http://", "market://"})
    if (url.rfind(scheme, 0) == 0) return url.find('\0') == std::string::npos;
  return false;
}
}  // namespace

bool TabUrlOpener::open(const std::string& url) {
  if (!openable(url)) {
    eng::logWarning("url: not opening \"" + url + "\": only http, https and market links open from the browser");
    return false;
  }
  if (!gw_open_tab(url.c_str())) {
    eng::logWarning("url: the browser refused to open " + url);
    return false;
  }
  eng::logInfo("url: open " + url + " in a new tab");
  return true;
}

}  // namespace platform
