// Where game code finds the platform's facilities, and the one per-frame call that keeps them
// moving. The app installs the real ones at start-up (or tests install doubles); whatever is not
// installed falls back to the build's own, desktop or browser, made on first use (notifications:
// in memory only).
#pragma once

#include "engine/core/world.h"
#include "src/platform/device.h"
#include "src/platform/http.h"
#include "src/platform/mail.h"
#include "src/platform/notifications.h"
#include "src/platform/url_opener.h"

namespace platform {

// Not owned: each must outlive its use. Null members use the fallback.
struct Facilities {
  Http* http = nullptr;
  Mailer* mailer = nullptr;
  UrlOpener* urlOpener = nullptr;
  Notifications* notifications = nullptr;
  Device* device = nullptr;
};

// Replaces every installed facility with `f` (an empty Facilities{} puts all fallbacks back).
void install(const Facilities& f);

Http& http();
Mailer& mailer();
UrlOpener& urlOpener();
Notifications& notifications();
Device& device();

// Advances HTTP transfers, logs finished mails, collects exited URL openers, runs the UI-thread
// queue and counts toasts down by `realSeconds`. Once a frame, on the main thread.
void pollFrame(float realSeconds);

// Calls pollFrame every frame from the world's module update (before routines look at handles):
// world.module<platform::FrameHook>() once after making the world.
// It keeps running while the world is suspended: the phone goes on while an advert covers the
// game.
class FrameHook final : public eng::Module {
 public:
  void update() override;
  bool runsWhileSuspended() const override { return true; }
};

}  // namespace platform
