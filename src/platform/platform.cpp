/*
 * Hands out the platform's facilities and moves them along once a frame. Each accessor looks at
 * the installed pointer on every call and otherwise uses a fallback, so a later install takes
 * effect at the next call.
 */
#include "src/platform/platform.h"

#include "engine/core/time.h"
#include "src/platform/android.h"
#ifdef __EMSCRIPTEN__
#include "src/platform/web/fetch_http.h"
#include "src/platform/web/post_mailer.h"
#include "src/platform/web/tab_url_opener.h"
#endif

namespace platform {

namespace {

Facilities g_installed;

#ifdef __EMSCRIPTEN__
using DefaultHttp = FetchHttp;
using DefaultMailer = PostMailer;
using DefaultUrlOpener = TabUrlOpener;
#else
using DefaultHttp = CurlHttp;
using DefaultMailer = SmtpMailer;
using DefaultUrlOpener = DesktopUrlOpener;
#endif

// Made on first use and never destroyed: code running during static destruction may still ask.
template <class T>
T& fallback() {
  // One object for each T, which keeps its state across installs: notifications scheduled in the
  // fallback are there again once it is back in use.
  static T* made = new T;
  return *made;
}

}  // namespace

void install(const Facilities& f) { g_installed = f; }

Http& http() { return g_installed.http ? *g_installed.http : fallback<DefaultHttp>(); }
Mailer& mailer() { return g_installed.mailer ? *g_installed.mailer : fallback<DefaultMailer>(); }
UrlOpener& urlOpener() { return g_installed.urlOpener ? *g_installed.urlOpener : fallback<DefaultUrlOpener>(); }
Notifications& notifications() {
  return g_installed.notifications ? *g_installed.notifications : fallback<MemoryNotifications>();
}
Device& device() { return g_installed.device ? *g_installed.device : fallback<Device>(); }

void pollFrame(float realSeconds) {
  http().poll();
  mailer().poll();
  urlOpener().poll();
  // Runs after the three polls, so UI-thread work they queue is done in this same frame.
  drainUiThread();
  toasts().advance(realSeconds);
}

void FrameHook::update() { pollFrame(eng::Time::unscaledDeltaTime()); }

}  // namespace platform
