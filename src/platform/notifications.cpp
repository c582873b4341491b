#include "src/platform/notifications.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace platform {

namespace {

using json = nlohmann::json;
using Millis = std::chrono::milliseconds;

constexpr int kFormat = 1;

// The file holds milliseconds; keeping memory at the same grain makes a reloaded schedule equal
// to the one that was saved.
Clock::time_point toMillis(Clock::time_point t) { return std::chrono::time_point_cast<Millis>(t); }

std::string errnoText() { return std::error_code(errno, std::generic_category()).message(); }

json encode(const Notification& n) {
  const NotificationOptions& o = n.options;
  return {{"id", n.id},
          {"due_ms", std::chrono::duration_cast<Millis>(n.due.time_since_epoch()).count()},
          {"title", n.title},
          {"message", n.message},
          {"ticker", o.ticker},
          {"sound", o.sound},
          {"vibrate", o.vibrate},
          {"lights", o.lights},
          {"small_icon", o.smallIcon},
          {"colour", {o.colour.r, o.colour.g, o.colour.b, o.colour.a}},
          {"large_icon", o.largeIcon}};
}

// A number of the file as T; throws std::out_of_range (naming `what`) outside [lo, hi], and
// json::exception when it is not an integer at all.
template <class T>
T integerIn(const json& j, const char* what, int64_t lo, int64_t hi) {
  if (!j.is_number_integer()) throw std::out_of_range(std::string(what) + " is not an integer");
  bool fits =
      j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(hi) : j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
  if (!fits) throw std::out_of_range(std::string(what) + " is out of range");
  return T(j.get<int64_t>());
}

// Throws json::exception on a wrong shape and std::out_of_range on a number the schedule cannot
// hold (an id beyond int, a due time beyond the clock, a colour channel beyond a byte).
Notification decode(const json& j) {
  constexpr int64_t kLatestMs = std::chrono::duration_cast<Millis>(Clock::duration::max()).count();
  constexpr int64_t kEarliestMs = std::chrono::duration_cast<Millis>(Clock::duration::min()).count();
  Notification n;
  n.id = integerIn<int>(j.at("id"), "id", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  n.due = Clock::time_point(Millis(integerIn<int64_t>(j.at("due_ms"), "due_ms", kEarliestMs, kLatestMs)));
  n.title = j.at("title").get<std::string>();
  n.message = j.at("message").get<std::string>();
  NotificationOptions& o = n.options;
  o.ticker = j.at("ticker").get<std::string>();
  o.sound = j.at("sound").get<bool>();
  o.vibrate = j.at("vibrate").get<bool>();
  o.lights = j.at("lights").get<bool>();
  o.smallIcon = j.at("small_icon").get<std::string>();
  const json& c = j.at("colour");
  if (!c.is_array() || c.size() != 4) throw std::out_of_range("colour is not four bytes");
  uint8_t rgba[4];
  for (size_t i = 0; i < 4; ++i) rgba[i] = integerIn<uint8_t>(c[i], "colour", 0, 255);
  o.colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
  o.largeIcon = j.at("large_icon").get<std::string>();
  return n;
}

bool writeAll(int fd, const std::string& data) {
  for (size_t done = 0; done < data.size();) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// The prefs store's way: temp file, fsync, rename over the old one, fsync the folder. After a
// crash at any point the file is the old schedule or the new one, whole. Empty text when saved.
std::string replaceFile(const std::filesystem::path& file, const std::string& data) {
  std::filesystem::path temp = file.string() + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot create " + temp.string() + ": " + errnoText();
  std::string error;
  if (!writeAll(fd, data) || ::fsync(fd) != 0) error = "cannot write " + temp.string() + ": " + errnoText();
  if (::close(fd) != 0 && error.empty()) error = "cannot close " + temp.string() + ": " + errnoText();
  if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0) error = "cannot rename over it: " + errnoText();
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return error;
  }
  int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);  // EINVAL on filesystems that cannot sync a folder; nothing more to do there
    ::close(dir);
  }
  return {};
}

}  // namespace

ScheduleDocument readScheduleDocument(std::string_view text) {
  ScheduleDocument out;
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    out.unusable = "not valid JSON";
    return out;
  }
  auto format = doc.is_object() ? doc.find("format") : doc.end();
  auto scheduled = doc.is_object() ? doc.find("scheduled") : doc.end();
  if (format == doc.end() || *format != kFormat || scheduled == doc.end() || !scheduled->is_array()) {
    out.unusable = "not a schedule of format " + std::to_string(kFormat);
    return out;
  }
  for (size_t i = 0; i < scheduled->size(); ++i) {
    try {
      out.scheduled.push_back(decode((*scheduled)[i]));
    } catch (const std::exception& e) {
      out.dropped.push_back("entry " + std::to_string(i) + " (" + e.what() + ")");
    }
  }
  std::stable_sort(out.scheduled.begin(), out.scheduled.end(),
                   [](const Notification& a, const Notification& b) { return a.due < b.due; });
  return out;
}

// ---------------------------------------------------------------------------------------------
// In memory

void MemoryNotifications::schedule(int id, double delaySeconds, std::string title, std::string message,
                                   NotificationOptions options) {
  std::erase_if(list_, [&](const Notification& n) { return n.id == id; });
  // Ten years is "never" for a reminder, and keeps a wild delay from overflowing the clock.
  double seconds = std::clamp(delaySeconds, 0.0, 10 * 365.25 * 86400);
  auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  Notification n{id, toMillis(Clock::now() + delay), std::move(title), std::move(message), std::move(options)};
  auto at = std::upper_bound(list_.begin(), list_.end(), n.due,
                             [](Clock::time_point due, const Notification& o) { return due < o.due; });
  list_.insert(at, std::move(n));
  changed();
}

void MemoryNotifications::cancel(int id) {
  if (std::erase_if(list_, [&](const Notification& n) { return n.id == id; })) changed();
}

void MemoryNotifications::cancelAll() {
  if (list_.empty()) return;
  list_.clear();
  changed();
}

std::vector<Notification> MemoryNotifications::takeDue(Clock::time_point now) {
  auto end = std::find_if(list_.begin(), list_.end(), [&](const Notification& n) { return n.due > now; });
  std::vector<Notification> due(std::make_move_iterator(list_.begin()), std::make_move_iterator(end));
  list_.erase(list_.begin(), end);
  if (!due.empty()) changed();
  return due;
}

// ---------------------------------------------------------------------------------------------
// In a file

FileNotifications::FileNotifications(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / "notifications.json") {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // nothing scheduled yet
  // Read no more than the cap (and a byte to see it is passed), whatever the file's size.
  std::string text(kMaxScheduleFileBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  ScheduleDocument doc;
  if (text.size() > kMaxScheduleFileBytes)
    doc.unusable = "larger than " + std::to_string(kMaxScheduleFileBytes) + " bytes";
  else
    doc = readScheduleDocument(text);
  // Only reminders are lost; the next change writes a good file over it.
  if (!doc.unusable.empty())
    eng::logWarning("notifications: cannot read " + file_.string() + " (" + doc.unusable + "); starting with none");
  if (!doc.dropped.empty()) {
    eng::logWarning("notifications: " + file_.string() + ": dropped " + std::to_string(doc.dropped.size()) +
                    " entries that do not read (" + eng::escaped(eng::firstFew(doc.dropped, 3)) + "); keeping the " +
                    std::to_string(doc.scheduled.size()) + " others");
  }
  list() = std::move(doc.scheduled);
}

std::vector<Notification> FileNotifications::takeDue(Clock::time_point now) {
  std::vector<Notification> due = MemoryNotifications::takeDue(now);
  for (const Notification& n : due) eng::logInfo("notification: " + n.title + ": " + n.message);
  return due;
}

void FileNotifications::changed() {
  json doc = {{"format", kFormat}, {"scheduled", json::array()}};
  for (const Notification& n : pending()) doc["scheduled"].push_back(encode(n));
  // A text cut mid-character (from a remote configuration, say) keeps the rest of it.
  std::string data = doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
  std::string error = replaceFile(file_, data);
  if (!error.empty()) eng::logError("notifications: cannot save " + file_.string() + ": " + error);
}

}  // namespace platform
