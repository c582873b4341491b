/*
 * Forwards each change to the wrapped file store and then starts a sync of the storage folder. The
 * order matters: the sync passes on what is in the folder, so the file store has to write first.
 * Plain reads need no sync.
 */
#include "src/platform/web/synced_storage.h"

extern "C" void gw_storage_sync();

namespace platform {

void syncWebStorage() { gw_storage_sync(); }

void SyncedPrefsStore::setInt(std::string_view key, int32_t value) {
  files_.setInt(key, value);
  syncWebStorage();
}

void SyncedPrefsStore::setString(std::string_view key, std::string_view value) {
  files_.setString(key, value);
  syncWebStorage();
}

void SyncedNotifications::schedule(int id, double delaySeconds, std::string title, std::string message,
                                   NotificationOptions options) {
  files_.schedule(id, delaySeconds, std::move(title), std::move(message), std::move(options));
  syncWebStorage();
}

void SyncedNotifications::cancel(int id) {
  files_.cancel(id);
  syncWebStorage();
}

void SyncedNotifications::cancelAll() {
  files_.cancelAll();
  syncWebStorage();
}

std::vector<Notification> SyncedNotifications::takeDue(Clock::time_point now) {
  std::vector<Notification> due = files_.takeDue(now);
  // With nothing due no sync is started, so frequent calls cost no database work.
  if (!due.empty()) syncWebStorage();
  return due;
}

}  // namespace platform
