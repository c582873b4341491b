// What the game asks of Android beyond the other facilities, and its desktop stand-in: the
// current activity with its package manager (is a partner app installed?), running work on the
// UI thread, and toasts. Calls into Android can throw; here they throw BridgeError, which the
// game catches just as it must on the phone.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An error raised across the bridge into Android (a missing class, a security exception, ...).
class BridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What starts another app at its launcher entry.
struct Intent {
  std::string packageId;
  std::string action = "android.intent.action.MAIN";
  std::string category = "android.intent.category.LAUNCHER";
};

class PackageManager {
 public:
  virtual ~PackageManager() = default;
  // The launch intent of an installed app; none if it is not installed or has no launcher
  // entry. Throws BridgeError if the query itself fails.
  virtual std::optional<Intent> getLaunchIntentForPackage(const std::string& packageId) const = 0;
};

struct InstalledApp {
  std::string packageId;
  bool hasLauncher = true;
};

// Reads "a.b.c, d.e:nolauncher" (the android.installed_packages setting); blanks are skipped.
std::vector<InstalledApp> parseInstalledApps(std::string_view list);
// For PackageManager implementations: the launch intent of `packageId` among `apps`.
std::optional<Intent> launchIntent(const std::vector<InstalledApp>& apps, const std::string& packageId);

// The desktop's apps: the android.installed_packages setting, read at every query.
class DesktopPackageManager final : public PackageManager {
 public:
  std::optional<Intent> getLaunchIntentForPackage(const std::string& packageId) const override;
};

class Activity {
 public:
  explicit Activity(PackageManager& packages) : packages_(&packages) {}
  PackageManager& getPackageManager() const { return *packages_; }
  // Queues `job` for the UI thread (see runOnUiThread below).
  void runOnUiThread(std::function<void()> job) const;

 private:
  PackageManager* packages_;
};

// Whether the game runs on Android. The desktop build stands in for the phone, so it counts as
// Android: what only Android does (toasts, the package manager) goes through the stand-ins here.
constexpr bool runsOnAndroid() { return true; }

// The activity the game runs in: the installed one, or the desktop's (its package manager being
// DesktopPackageManager).
Activity& currentActivity();
// Installs `activity` (not owned; it must outlive its use); nullptr goes back to the desktop's.
void setCurrentActivity(Activity* activity);

// Queues `job` to run on the UI thread; any thread may call it. The desktop's UI thread is the
// main thread, at drainUiThread().
void runOnUiThread(std::function<void()> job);
// Runs the jobs queued before this call, in the order they were queued; jobs they queue run at
// the next call. If a job throws, the exception goes to the caller and later jobs stay queued.
// Returns how many ran. Once a frame, from the platform frame hook.
int drainUiThread();

// ---------------------------------------------------------------------------------------------
// Toasts: a short text in a bubble near the bottom of the screen, one at a time, each for its
// length. They belong to the phone, not to the game: they count down in real time, through
// pauses. The game's UI draws toasts().current().

enum class ToastLength { Short, Long };

// Android's lengths: 2 s and 3.5 s.
float toastSeconds(ToastLength length);

class Toast {
 public:
  static constexpr ToastLength LENGTH_SHORT = ToastLength::Short;
  static constexpr ToastLength LENGTH_LONG = ToastLength::Long;

  static Toast makeText(const Activity& activity, std::string text, ToastLength length);
  // Queues the toast behind the ones already showing or waiting.
  void show() const;

  const std::string& text() const { return text_; }
  ToastLength length() const { return length_; }

 private:
  Toast(std::string text, ToastLength length) : text_(std::move(text)), length_(length) {}
  std::string text_;
  ToastLength length_;
};

struct ShownToast {
  std::string text;
  float remainingSeconds = 0;
};

// The toasts on screen and waiting; main thread only.
class ToastQueue {
 public:
  void push(std::string text, float seconds);
  // The toast on screen now, or null.
  const ShownToast* current() const { return queue_.empty() ? nullptr : &queue_.front(); }
  // Counts the one on screen down; the next one comes up as it ends (a long pause spans several).
  void advance(float realSeconds);
  // Toasts on screen or waiting.
  size_t size() const { return queue_.size(); }
  void clear() { queue_.clear(); }

 private:
  std::deque<ShownToast> queue_;
};

// The toasts of this run.
ToastQueue& toasts();

}  // namespace platform
