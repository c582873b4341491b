// The browser keeps the prefs store and the notification schedule in IndexedDB: the desktop's
// file stores write into a folder mounted on it (storage_pre.js), and these wrappers hand each
// write on to the database at once. A write is durable as soon as the browser has finished it,
// a moment later: the page cannot wait for IndexedDB without stalling the frame.
#pragma once

#include "src/platform/notifications.h"
#include "src/platform/prefs_store.h"

namespace platform {

// Where the stores keep their files in the browser.
constexpr const char* kWebStorageFolder = "/prefs";

// Starts writing the folder's changes to IndexedDB (one more run if one is under way).
void syncWebStorage();

class SyncedPrefsStore final : public PrefsStore {
 public:
  explicit SyncedPrefsStore(PrefsStore& files) : files_(files) {}

  bool hasKey(std::string_view key) const override { return files_.hasKey(key); }
  int32_t getInt(std::string_view key) const override { return files_.getInt(key); }
  std::string getString(std::string_view key, std::string_view def = {}) const override {
    return files_.getString(key, def);
  }
  void setInt(std::string_view key, int32_t value) override;
  void setString(std::string_view key, std::string_view value) override;
  std::vector<std::pair<std::string, std::string>> entries() const override { return files_.entries(); }

 private:
  PrefsStore& files_;
};

class SyncedNotifications final : public Notifications {
 public:
  explicit SyncedNotifications(Notifications& files) : files_(files) {}

  void schedule(int id, double delaySeconds, std::string title, std::string message,
                NotificationOptions options = {}) override;
  void cancel(int id) override;
  void cancelAll() override;
  std::vector<Notification> takeDue(Clock::time_point now) override;
  std::vector<Notification> pending() const override { return files_.pending(); }

 private:
  Notifications& files_;
};

}  // namespace platform
