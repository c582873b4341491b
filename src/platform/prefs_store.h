// The one key-value store the game keeps everything in: progress, settings, offers. Keys are
// case-sensitive; a key holds either a 32-bit integer or a text. Reading a key that is absent, or
// that holds the other type, gives 0 or the default text, so callers never have to ask first.
// Everything runs on the main thread and is finished when the call returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using PrefsValue = std::variant<int32_t, std::string>;
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

// What a prefs file's bytes hold: the entries that read, one line for each entry (or section)
// that did not, one for each key written twice, and `unusable` set when nothing of the file can be trusted (not JSON,
// no known "format"). Pure: the file store's loader and the fuzz target share it.
struct PrefsDocument {
  PrefsValues values;
  std::vector<std::string> dropped;
  std::string unusable;
  // Keys written more than once in one section: the last one is kept, as JSON readers do.
  std::vector<std::string> repeated;
};
PrefsDocument readPrefsDocument(std::string_view bytes);

// A prefs file larger than this is not one the game wrote; it is treated as unreadable.
constexpr size_t kMaxPrefsFileBytes = 1u << 20;

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  // True if a value of either type was ever written under `key`.
  virtual bool hasKey(std::string_view key) const = 0;
  // The stored integer; 0 if the key is absent or holds a text.
  virtual int32_t getInt(std::string_view key) const = 0;
  // The stored text; `def` if the key is absent or holds an integer. An empty stored text is a
  // value like any other and wins over `def`.
  virtual std::string getString(std::string_view key, std::string_view def = {}) const = 0;
  // Both replace whatever was stored under the key before, of either type.
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;

  // Every stored key as (key, value-as-text), sorted by key; for `--print-prefs` (KEY=VALUE lines).
  virtual std::vector<std::pair<std::string, std::string>> entries() const = 0;
};

// Values as (key, value-as-text), sorted by key, as entries() gives them.
std::vector<std::pair<std::string, std::string>> prefsEntries(const PrefsValues& values);

// The toast that tells the player progress is not being saved, and why.
std::string notSavedToast(std::string_view why);

// The map both stores share; the file store adds loading and saving on top.
class MapPrefsStore : public PrefsStore {
 public:
  bool hasKey(std::string_view key) const final;
  int32_t getInt(std::string_view key) const final;
  std::string getString(std::string_view key, std::string_view def = {}) const final;
  void setInt(std::string_view key, int32_t value) final;
  void setString(std::string_view key, std::string_view value) final;
  std::vector<std::pair<std::string, std::string>> entries() const final;
  // Every stored value with its type, for a replay's record of the store it started from.
  const PrefsValues& snapshot() const { return values_; }

 protected:
  using Value = PrefsValue;
  using Map = PrefsValues;

  Map& values() { return values_; }
  const Map& values() const { return values_; }

 private:
  void put(std::string_view key, Value value);
  // Runs after every write; `changed` is false when the write stored what was already there.
  virtual void afterWrite(bool /*changed*/) {}

  Map values_;
};

// Lives only as long as the process; for tests and as the fallback before the app installs the
// file store.
class MemoryPrefsStore final : public MapPrefsStore {
 public:
  MemoryPrefsStore() = default;
  // Starts with these values (a replay's recorded store).
  explicit MemoryPrefsStore(PrefsValues start) { values() = std::move(start); }
};

// Reads through to another store and keeps its own writes in memory: the base is never written
// (a demo plays the game on it without leaving a trace).
class ScratchPrefsStore final : public PrefsStore {
 public:
  explicit ScratchPrefsStore(const PrefsStore& base) : base_(base) {}
  bool hasKey(std::string_view key) const override { return written_.hasKey(key) || base_.hasKey(key); }
  int32_t getInt(std::string_view key) const override;
  std::string getString(std::string_view key, std::string_view def = {}) const override;
  void setInt(std::string_view key, int32_t value) override { written_.setInt(key, value); }
  void setString(std::string_view key, std::string_view value) override { written_.setString(key, value); }
  std::vector<std::pair<std::string, std::string>> entries() const override;

 private:
  const PrefsStore& base_;
  MemoryPrefsStore written_;
};

// The user's data folder for the saved state (SDL's pref path, created if needed); "." if the
// system has none.
std::string defaultPrefsFolder();

// Keeps the store in "prefs.json" inside a folder and rewrites that file on every write, so a
// value whose write has returned survives a crash or power cut at any later moment.
class FilePrefsStore final : public MapPrefsStore {
 public:
  // Creates the folder if needed and loads the file. A missing file is a fresh install; a file
  // that cannot be read, or is larger than kMaxPrefsFileBytes, is moved aside (kept, never
  // deleted) and the store starts empty. A file with some entries that do not read keeps the
  // others: the original is moved aside, the dropped entries are logged and the kept ones saved.
  explicit FilePrefsStore(std::filesystem::path folder);
  FilePrefsStore(const FilePrefsStore&) = delete;
  FilePrefsStore& operator=(const FilePrefsStore&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // What the file on disk holds now, read back (empty when there is none or it does not read):
  // what a report of saved progress prints, whatever memory holds.
  PrefsValues onDisk() const;
  // Saves again if the last save failed; true when the file holds every value of memory. Why it
  // does not, in the player's words ("the disk is full"), is saveFailure().
  bool flush();
  const std::string& saveFailure() const { return saveFailure_; }

 private:
  void afterWrite(bool changed) override;
  void load();
  // Renames the unreadable file out of the way (logging why, and what the store keeps); false if
  // it is still in place.
  bool moveAside(std::string_view why);
  // Writes the whole store to a temp file and renames it over the real one; false (after logging
  // why) if the file on disk may not hold the current values.
  bool save();

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::filesystem::path temp_;
  // False while the file on disk lags behind memory (a save failed), so that the next write saves
  // even if it stores an unchanged value.
  bool fileCurrent_ = true;
  // An unreadable file that could not be moved aside; saving would overwrite it.
  bool brokenInPlace_ = false;
  // Why the latest failed save failed, in plain words; the player is told at the first.
  std::string saveFailure_;
  bool told_ = false;
};

}  // namespace platform
