// Links in the browser build open in a new tab that gets no handle on the game's page. Only
// web and store addresses are opened: a link from the remote configuration must not run script
// (javascript:) or show made-up content (data:) in the game's name.
#pragma once

#include "src/platform/url_opener.h"

namespace platform {

class TabUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace platform
