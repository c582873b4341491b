#include "src/platform/platform.h"

#include "engine/core/time.h"
#include "src/platform/android.h"

namespace platform {

namespace {

Facilities g_installed;

// Made on first use and never destroyed: code running during static destruction may still ask.
template <class T>
T& fallback() {
  static T* made = new T;
  return *made;
}

}  // namespace

void install(const Facilities& f) { g_installed = f; }

Http& http() { return g_installed.http ? *g_installed.http : fallback<CurlHttp>(); }
Mailer& mailer() { return g_installed.mailer ? *g_installed.mailer : fallback<SmtpMailer>(); }
UrlOpener& urlOpener() { return g_installed.urlOpener ? *g_installed.urlOpener : fallback<DesktopUrlOpener>(); }
Notifications& notifications() {
  return g_installed.notifications ? *g_installed.notifications : fallback<MemoryNotifications>();
}
Device& device() { return g_installed.device ? *g_installed.device : fallback<Device>(); }

void pollFrame(float realSeconds) {
  http().poll();
  mailer().poll();
  urlOpener().poll();
  drainUiThread();
  toasts().advance(realSeconds);
}

void FrameHook::update() { pollFrame(eng::Time::unscaledDeltaTime()); }

}  // namespace platform
