#include "src/state/prefs.h"

namespace {

platform::PrefsStore* g_installed = nullptr;

platform::PrefsStore& fallback() {
  // Never destroyed: code running during static destruction may still call prefs().
  static platform::MemoryPrefsStore* store = new platform::MemoryPrefsStore;
  return *store;
}

}  // namespace

platform::PrefsStore& prefs() { return g_installed ? *g_installed : fallback(); }

void setPrefs(platform::PrefsStore* store) { g_installed = store; }
