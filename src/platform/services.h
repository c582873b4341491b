// The platform facilities the game's components call, installed once by the app (desktop
// implementations) or by a test (recording doubles). Each accessor always returns something:
// before anything is installed it is a harmless recording stand-in.
#pragma once

#include "src/platform/url_opener.h"

namespace platform {

struct Services {
  UrlOpener* urlOpener = nullptr;
};

// Installs the facilities (not owned); null members fall back to the stand-ins.
void installServices(const Services& services);
UrlOpener& urlOpener();

}  // namespace platform
