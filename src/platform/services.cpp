/*
 * Holds one set of borrowed facility pointers and answers a null one with a recording fallback
 * built on first use.
 */
#include "src/platform/services.h"

namespace platform {

namespace {
Services g_services;
}  // namespace

void installServices(const Services& services) { g_services = services; }

UrlOpener& urlOpener() {
  static RecordingUrlOpener standIn;
  return g_services.urlOpener ? *g_services.urlOpener : standIn;
}

}  // namespace platform
