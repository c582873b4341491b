// Return notifications ("your trucks are waiting"): scheduled while playing, shown by the phone
// later even if the game is closed. The desktop keeps the schedule in a file and, at the next
// launch, hands the ones that fell due to the game to show (takeDue), logging each.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Clock = std::chrono::system_clock;

struct NotificationColour {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct NotificationOptions {
  std::string ticker;  // the status-bar text of older phones; empty: the title
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string smallIcon = "notify_icon_small";
  NotificationColour colour;  // the small icon's tint and the light's colour
  std::string largeIcon = "notify_icon_big";
};

struct Notification {
  int id = 0;
  Clock::time_point due;
  std::string title;
  std::string message;
  NotificationOptions options;
};

// What a schedule file's text holds: the notifications that read, earliest first, one line for
// each entry that did not (a wrong shape, a number out of range), and `unusable` set when the
// text is not a schedule at all. Pure: the file loader and the fuzz target share it.
struct ScheduleDocument {
  std::vector<Notification> scheduled;
  std::vector<std::string> dropped;
  std::string unusable;
};
ScheduleDocument readScheduleDocument(std::string_view text);

// A schedule file larger than this is not one the game wrote (it holds a dozen reminders): it is
// not read, and the next change replaces it.
constexpr size_t kMaxScheduleFileBytes = 1u << 20;

class Notifications {
 public:
  virtual ~Notifications() = default;
  // Schedules a notification `delaySeconds` from now; one already scheduled with `id` is replaced.
  virtual void schedule(int id, double delaySeconds, std::string title, std::string message,
                        NotificationOptions options = {}) = 0;
  virtual void cancel(int id) = 0;
  virtual void cancelAll() = 0;
  // Removes and returns the notifications due at `now`, earliest first.
  virtual std::vector<Notification> takeDue(Clock::time_point now) = 0;
  // Everything still scheduled, earliest first.
  virtual std::vector<Notification> pending() const = 0;
};

// The schedule kept in memory only: for tests, and where no folder is at hand.
class MemoryNotifications : public Notifications {
 public:
  void schedule(int id, double delaySeconds, std::string title, std::string message,
                NotificationOptions options = {}) override;
  void cancel(int id) override;
  void cancelAll() override;
  std::vector<Notification> takeDue(Clock::time_point now) override;
  std::vector<Notification> pending() const override { return list_; }

 protected:
  std::vector<Notification>& list() { return list_; }

 private:
  // Runs after every change of the schedule.
  virtual void changed() {}

  std::vector<Notification> list_;  // earliest first
};

// The desktop's schedule, in "notifications.json" inside the preferences folder, rewritten
// whole (temp file, sync, rename) after every change so that a crash never loses or garbles it.
class FileNotifications final : public MemoryNotifications {
 public:
  // Loads the schedule; a missing file is an empty one, an unreadable or oversized one is logged
  // and replaced, and entries that do not read are dropped (one log line for all) while the
  // others stay.
  explicit FileNotifications(std::filesystem::path folder);
  // Removes and returns the due ones, logging each as shown.
  std::vector<Notification> takeDue(Clock::time_point now) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void changed() override;

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace platform
