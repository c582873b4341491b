/*
 * Stands in for Android with three separate pieces: a package list parsed from a setting, a job
 * queue for the UI thread and a queue of timed toasts. Jobs may come from any thread and wait
 * under a mutex until drainUiThread runs them. Toasts have no lock; they wait in order until
 * advance has used up their time.
 */
#include "src/platform/android.h"

#include <mutex>

#include "engine/app/settings.h"

namespace platform {

namespace {

std::string trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

struct UiQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> jobs;
};

UiQueue& uiQueue() {
  static UiQueue* q = new UiQueue;  // never destroyed: other threads may still queue at exit
  return *q;
}

Activity* g_activity = nullptr;

}  // namespace

// The first entry with the id decides: if it has no launcher, a later duplicate is not consulted.
std::optional<Intent> launchIntent(const std::vector<InstalledApp>& apps, const std::string& packageId) {
  for (const InstalledApp& app : apps)
    if (app.packageId == packageId) return app.hasLauncher ? std::optional<Intent>(Intent{packageId}) : std::nullopt;
  return std::nullopt;
}

// For "a.b.c, d.e:nolauncher" the first pass takes "a.b.c" with a launcher, the second "d.e"
// without one. Other text after the colon leaves the launcher on, and an item with nothing before
// its colon is dropped.
std::vector<InstalledApp> parseInstalledApps(std::string_view list) {
  std::vector<InstalledApp> apps;
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string item = trim(list.substr(0, comma));
    // After the last item there is no comma, so the list is emptied here to end the loop.
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (item.empty()) continue;
    InstalledApp app;
    size_t colon = item.find(':');
    app.packageId = trim(item.substr(0, colon));
    if (colon != std::string::npos) app.hasLauncher = trim(item.substr(colon + 1)) != "nolauncher";
    if (!app.packageId.empty()) apps.push_back(std::move(app));
  }
  return apps;
}

std::optional<Intent> DesktopPackageManager::getLaunchIntentForPackage(const std::string& packageId) const {
  return launchIntent(parseInstalledApps(eng::Settings::get().value("android.installed_packages")), packageId);
}

// ---------------------------------------------------------------------------------------------
// The activity and the UI thread

void Activity::runOnUiThread(std::function<void()> job) const { platform::runOnUiThread(std::move(job)); }

Activity& currentActivity() {
  // Made before the activity, which keeps a pointer to it.
  static DesktopPackageManager* packages = new DesktopPackageManager;
  static Activity* desktop = new Activity(*packages);
  return g_activity ? *g_activity : *desktop;
}

void setCurrentActivity(Activity* activity) { g_activity = activity; }

void runOnUiThread(std::function<void()> job) {
  UiQueue& q = uiQueue();
  std::lock_guard lock(q.mutex);
  q.jobs.push_back(std::move(job));
}

int drainUiThread() {
  UiQueue& q = uiQueue();
  // The count is fixed up front, so a job that queues itself again cannot keep this loop running
  // forever. One thread at a time may drain: front() relies on nobody else removing jobs.
  size_t count;
  {
    std::lock_guard lock(q.mutex);
    count = q.jobs.size();
  }
  int ran = 0;
  for (; size_t(ran) < count; ++ran) {
    std::function<void()> job;
    {
      std::lock_guard lock(q.mutex);
      // Taken off the queue before it runs, so a job that throws is not run again at the next
      // call.
      job = std::move(q.jobs.front());
      q.jobs.pop_front();
    }
    job();  // outside the lock: a job may queue another
  }
  return ran;
}

// ---------------------------------------------------------------------------------------------
// Toasts

float toastSeconds(ToastLength length) { return length == ToastLength::Long ? 3.5f : 2.0f; }

Toast Toast::makeText(const Activity&, std::string text, ToastLength length) { return Toast(std::move(text), length); }

void Toast::show() const { toasts().push(text_, toastSeconds(length_)); }

void ToastQueue::push(std::string text, float seconds) { queue_.push_back({std::move(text), seconds}); }

// Time left over from one toast is charged to the next: with 2 s and 3.5 s queued, advancing by 3
// s removes the first and leaves the second 2.5 s. A toast whose time is used up exactly is
// removed too.
void ToastQueue::advance(float realSeconds) {
  while (!queue_.empty() && realSeconds > 0) {
    ShownToast& front = queue_.front();
    if (front.remainingSeconds > realSeconds) {
      front.remainingSeconds -= realSeconds;
      return;
    }
    realSeconds -= front.remainingSeconds;
    queue_.pop_front();
  }
}

ToastQueue& toasts() {
  static ToastQueue queue;
  return queue;
}

}  // namespace platform
