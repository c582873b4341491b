#include "src/platform/prefs_store.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "src/platform/android.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// The shared map

bool MapPrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t MapPrefsStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : 0;
}

std::string MapPrefsStore::getString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

void MapPrefsStore::setInt(std::string_view key, int32_t value) { put(key, Value{value}); }

void MapPrefsStore::setString(std::string_view key, std::string_view value) {
  put(key, Value{std::string(value)});
}

void MapPrefsStore::put(std::string_view key, Value value) {
  auto it = values_.find(key);
  bool changed = true;
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second == value) {
    changed = false;
  } else {
    it->second = std::move(value);
  }
  afterWrite(changed);
}

std::vector<std::pair<std::string, std::string>> MapPrefsStore::entries() const { return prefsEntries(values_); }

std::vector<std::pair<std::string, std::string>> prefsEntries(const PrefsValues& values) {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(values.size());
  for (const auto& [key, value] : values) {
    if (const int32_t* i = std::get_if<int32_t>(&value))
      out.emplace_back(key, std::to_string(*i));
    else
      out.emplace_back(key, std::get<std::string>(value));
  }
  return out;
}

int32_t ScratchPrefsStore::getInt(std::string_view key) const {
  return written_.hasKey(key) ? written_.getInt(key) : base_.getInt(key);
}

std::string ScratchPrefsStore::getString(std::string_view key, std::string_view def) const {
  return written_.hasKey(key) ? written_.getString(key, def) : base_.getString(key, def);
}

std::vector<std::pair<std::string, std::string>> ScratchPrefsStore::entries() const {
  std::map<std::string, std::string> merged;
  for (auto& [key, value] : base_.entries()) merged[key] = value;
  for (auto& [key, value] : written_.entries()) merged[key] = value;
  return {merged.begin(), merged.end()};
}

// ---------------------------------------------------------------------------------------------
// The file store

namespace {

using json = nlohmann::json;

constexpr int kFormat = 1;
constexpr const char* kFileName = "prefs.json";
constexpr const char* kTempName = "prefs.json.tmp";

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Why a save failed, as a player would say it.
std::string plainWhy(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EFBIG: return "the save file may not grow any larger";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "the save folder may not be written to";
    case ENOENT:
    case ENOTDIR: return "the save folder is missing";
    default: return "the save file cannot be written";
  }
}

// JSON texts must be UTF-8; a stored text that is not (a remote config blob cut mid-character,
// say) goes into the file as hex instead, so any bytes the game stores come back unchanged.
bool isUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned char c = *p;
    int more;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c < 0x80) {
      ++p;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) lo = 0xA0;  // overlong
      if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) lo = 0x90;  // overlong
      if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
      return false;
    }
    if (end - p <= more) return false;
    if (p[1] < lo || p[1] > hi) return false;
    for (int k = 2; k <= more; ++k)
      if (p[k] < 0x80 || p[k] > 0xBF) return false;
    p += more + 1;
  }
  return true;
}

std::string toHex(std::string_view s) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char c : s) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::optional<std::string> fromHex(std::string_view s) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (s.size() % 2) return std::nullopt;
  std::string out;
  out.reserve(s.size() / 2);
  for (size_t i = 0; i < s.size(); i += 2) {
    int h = digit(s[i]), l = digit(s[i + 1]);
    if (h < 0 || l < 0) return std::nullopt;
    out += char(h << 4 | l);
  }
  return out;
}

// Result of reading the file: the bytes, or why they could not be read. `missing` means a fresh
// install.
struct FileBytes {
  bool missing = false;
  std::string bytes;
  std::string error;  // empty when read
};

// Stops reading past kMaxPrefsFileBytes: a larger file is refused, not loaded into memory.
FileBytes readAll(const std::filesystem::path& path) {
  FileBytes r;
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT)
      r.missing = true;
    else
      r.error = "cannot open: " + errnoText(errno);
    return r;
  }
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.error = "cannot read: " + errnoText(errno);
      break;
    }
    if (n == 0) break;
    if (r.bytes.size() + size_t(n) > kMaxPrefsFileBytes) {
      r.error = "larger than " + std::to_string(kMaxPrefsFileBytes) + " bytes";
      break;
    }
    r.bytes.append(buf, size_t(n));
  }
  ::close(fd);
  if (!r.error.empty()) r.bytes.clear();
  return r;
}

// One entry of a section as read, before the keys of all sections are compared.
struct Entry {
  std::string key;
  PrefsValue value;
};

// The int section's entries; those that are not 32-bit integers go to `dropped`.
void readInts(const json& section, std::vector<Entry>& out, std::vector<std::string>& dropped) {
  for (const auto& [key, v] : section.items()) {
    if (!v.is_number_integer()) {
      dropped.push_back("int \"" + key + "\" is not an integer");
      continue;
    }
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                       : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                             v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits)
      dropped.push_back("int \"" + key + "\" is outside 32 bits");
    else
      out.push_back({key, int32_t(v.get<int64_t>())});
  }
}

// The text section (plain) or the texthex section (hex of texts that are not UTF-8).
void readTexts(const json& section, bool hex, std::vector<Entry>& out, std::vector<std::string>& dropped) {
  for (const auto& [key, v] : section.items()) {
    std::optional<std::string> text;
    if (v.is_string()) text = hex ? fromHex(v.get<std::string>()) : v.get<std::string>();
    if (text)
      out.push_back({key, std::move(*text)});
    else
      dropped.push_back(std::string(hex ? "texthex" : "text") + " \"" + key + "\" is not " +
                        (hex ? "hex" : "a string"));
  }
}

}  // namespace

PrefsDocument readPrefsDocument(std::string_view bytes) {
  PrefsDocument out;
  // The keys seen in each open object, to name the ones a file repeats (the parser keeps the last
  // silently); arrays hold no keys but nest all the same.
  std::vector<std::set<std::string>> open;
  std::string section;
  auto seeKeys = [&](int, json::parse_event_t event, json& parsed) {
    using E = json::parse_event_t;
    if (event == E::object_start || event == E::array_start) open.emplace_back();
    if ((event == E::object_end || event == E::array_end) && !open.empty()) open.pop_back();
    if (event != E::key || open.empty()) return true;
    std::string key = parsed.get<std::string>();
    if (open.size() == 1) section = key;
    if (!open.back().insert(key).second)
      out.repeated.push_back((open.size() == 2 ? "\"" + section + "\" " : std::string()) + "key \"" + key +
                             "\" is written twice");
    return true;
  };
  json doc = json::parse(bytes, seeKeys, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    out.unusable = bytes.empty() ? "the file is empty" : "not valid JSON";
    return out;
  }
  if (!doc.is_object()) {
    out.unusable = "not a JSON object";
    return out;
  }
  auto format = doc.find("format");
  if (format == doc.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat) {
    out.unusable = "missing or unknown \"format\"";
    return out;
  }

  std::vector<Entry> entries;
  for (const char* name : {"int", "text", "texthex"}) {
    auto section = doc.find(name);
    if (section == doc.end()) continue;
    if (!section->is_object())
      out.dropped.push_back("\"" + std::string(name) + "\" is not an object");
    else if (name == std::string_view("int"))
      readInts(*section, entries, out.dropped);
    else
      readTexts(*section, name == std::string_view("texthex"), entries, out.dropped);
  }
  // A key under two types: which one the game wrote last is unknown, so neither is trusted.
  std::map<std::string_view, int> uses;
  for (const Entry& e : entries) ++uses[e.key];
  for (Entry& e : entries) {
    int& n = uses[e.key];
    if (n == 1) {
      out.values.emplace(e.key, std::move(e.value));
    } else if (n > 1) {
      out.dropped.push_back("key \"" + e.key + "\" is stored under two types");
      n = 0;  // said once
    }
  }
  return out;
}

namespace {

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {  // not expected from a regular file; treat like a full disk rather than spin
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

int fsyncRetry(int fd) {
  int r;
  do r = ::fsync(fd);
  while (r < 0 && errno == EINTR);
  return r;
}

// Makes a rename or a new entry in `folder` itself durable. Filesystems that cannot sync a
// folder say EINVAL; there is nothing more to do on those.
bool syncFolder(const std::filesystem::path& folder, std::string& error) {
  int fd;
  do fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = "cannot open the folder to sync it: " + errnoText(errno);
    return false;
  }
  bool ok = fsyncRetry(fd) == 0 || errno == EINVAL;
  if (!ok) error = "cannot sync the folder: " + errnoText(errno);
  ::close(fd);
  return ok;
}

// Reasons for one log line; a file full of them names the first few.
std::string listed(const std::vector<std::string>& reasons) { return eng::firstFew(reasons, 8); }

std::string droppedText(const std::vector<std::string>& dropped) {
  return "some entries do not read: " + eng::escaped(listed(dropped));
}

}  // namespace

std::string defaultPrefsFolder() {
  char* path = SDL_GetPrefPath("Groundworks", "groundworks");
  std::string out = path ? path : ".";
  SDL_free(path);
  return out;
}

FilePrefsStore::FilePrefsStore(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / kFileName), temp_(folder_ / kTempName) {
  std::error_code ec;
  bool created = std::filesystem::create_directories(folder_, ec);
  if (ec) {
    eng::logError("prefs: cannot create " + folder_.string() + ": " + ec.message() +
                  "; nothing will be saved this run");
  } else if (created) {
    // Without this a power cut soon after the first start could take the new folder, and every
    // value saved inside it, with it.
    std::string error;
    std::filesystem::path parent = folder_.has_parent_path() ? folder_.parent_path() : ".";
    if (!syncFolder(parent, error)) eng::logWarning("prefs: " + parent.string() + ": " + error);
  }
  load();
}

void FilePrefsStore::load() {
  // A temp file is what a save interrupted before its rename leaves behind. That save never
  // returned, so nothing in it was promised to anyone.
  std::error_code ec;
  std::filesystem::remove(temp_, ec);

  FileBytes r = readAll(file_);
  if (r.missing) {
    eng::logInfo("prefs: no " + file_.string() + " yet; starting a fresh store");
    return;
  }
  if (!r.error.empty()) {
    moveAside(r.error);
    return;
  }
  PrefsDocument doc = readPrefsDocument(r.bytes);
  if (!doc.unusable.empty()) {
    moveAside(doc.unusable);
    return;
  }
  values() = std::move(doc.values);
  if (!doc.repeated.empty())
    eng::logWarning("prefs: " + file_.string() + ": " + eng::escaped(listed(doc.repeated)) +
                    "; keeping the last of each");
  if (doc.dropped.empty()) return;
  // The original stays whole beside the store for whoever wants to look; the entries that read
  // go back to disk at once, so the next launch has them even if this one writes nothing.
  if (moveAside(droppedText(doc.dropped)) && !values().empty()) fileCurrent_ = save();
}

bool FilePrefsStore::moveAside(std::string_view why) {
  // Unix seconds name the copy; a second break within the same second gets a number rather than
  // replacing the first copy.
  std::string base = file_.string() + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::filesystem::path target = base;
  auto taken = [](const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::file_type t = std::filesystem::symlink_status(p, ec).type();
    return !ec && t != std::filesystem::file_type::not_found;
  };
  for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

  std::string keeps = values().empty() ? "starting with an empty store"
                                       : "keeping the " + std::to_string(values().size()) + " entries that read";
  if (::rename(file_.c_str(), target.c_str()) != 0) {
    int err = errno;
    brokenInPlace_ = true;
    eng::logError("prefs: " + file_.string() + " cannot be loaded (" + std::string(why) +
                  ") and cannot be moved aside: " + errnoText(err) + "; " + keeps + " and not saving over it");
    return false;
  }
  brokenInPlace_ = false;
  eng::logError("prefs: " + file_.string() + " cannot be loaded (" + std::string(why) + "); moved it to " +
                target.string() + " and " + keeps);
  return true;
}

void FilePrefsStore::afterWrite(bool changed) {
  if (!changed && fileCurrent_) return;
  fileCurrent_ = save();
}

std::string notSavedToast(std::string_view why) {
  return "Your progress could not be saved: " + std::string(why) + ".";
}

PrefsValues FilePrefsStore::onDisk() const {
  FileBytes r = readAll(file_);
  return r.error.empty() ? readPrefsDocument(r.bytes).values : PrefsValues{};
}

bool FilePrefsStore::flush() {
  if (!fileCurrent_) fileCurrent_ = save();
  return fileCurrent_;
}

bool FilePrefsStore::save() {
  auto fail = [&](const std::string& what, std::string plain) {
    eng::logError("prefs: cannot save " + file_.string() + ": " + what +
                  "; the change is kept for this run only");
    saveFailure_ = std::move(plain);
    // Once a run: the player learns that progress is at risk, not every time it is.
    if (!told_) toasts().push(notSavedToast(saveFailure_), toastSeconds(ToastLength::Long));
    told_ = true;
    return false;
  };

  if (brokenInPlace_) {
    // Retry the move now; saving over the unreadable file would destroy it.
    if (!moveAside("still in place from start-up"))
      return fail("an unreadable file is in the way", "an unreadable save file is in the way");
  }

  std::string data;
  try {
    json doc = {{"format", kFormat}, {"int", json::object()}, {"text", json::object()}};
    for (const auto& [key, value] : values()) {
      if (const int32_t* i = std::get_if<int32_t>(&value)) {
        doc["int"][key] = *i;
      } else {
        const std::string& s = std::get<std::string>(value);
        if (isUtf8(s))
          doc["text"][key] = s;
        else
          doc["texthex"][key] = toHex(s);
      }
    }
    data = doc.dump();
    data += '\n';
  } catch (const json::exception& e) {
    return fail(std::string("cannot encode: ") + e.what(), "a key is not text");  // a key that is not UTF-8
  }

  // Temp file, synced, then renamed over the real one: whatever moment the process or the power
  // dies, the file is either the old complete store or the new complete one.
  int fd;
  do fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    int err = errno;
    return fail("cannot create " + temp_.string() + ": " + errnoText(err), plainWhy(err));
  }

  std::string error;
  int err = 0;
  auto failed = [&](const char* what) {
    err = errno;
    error = what + temp_.string() + ": " + errnoText(err);
  };
  if (!writeAll(fd, data))
    failed("cannot write ");
  else if (fsyncRetry(fd) != 0)
    failed("cannot sync ");
  // close() reports delayed write errors on some filesystems (NFS, FUSE).
  if (::close(fd) != 0 && error.empty() && errno != EINTR) failed("cannot close ");
  if (error.empty() && ::rename(temp_.c_str(), file_.c_str()) != 0) {
    failed("cannot rename ");
    error += " (over " + file_.string() + ")";
  }
  if (!error.empty()) {
    ::unlink(temp_.c_str());
    return fail(error, plainWhy(err));
  }
  // Until the folder is synced the rename itself may not survive a power cut.
  if (!syncFolder(folder_, error)) return fail(error, plainWhy(errno));
  return true;
}

}  // namespace platform
