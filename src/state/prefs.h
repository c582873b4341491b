// The game-wide preferences: every scene and service reads and writes through prefs(). The app
// installs the file store at start-up; tests install their own store.
#pragma once

#include "src/platform/prefs_store.h"

// The installed store, or a process-wide in-memory one if none is installed (so code that runs
// before the app has set up, or in a test that did not care, still works).
platform::PrefsStore& prefs();

// Installs `store` (not owned; it must outlive its use); nullptr goes back to the in-memory one.
void setPrefs(platform::PrefsStore* store);
