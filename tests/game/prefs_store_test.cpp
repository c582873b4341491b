/*
 * Checks the preference stores through their public interface and, for the file store, through the
 * bytes and names it leaves in a folder. One table of writes and expected reads runs against the
 * memory store, the file store and a re-opened file store, so they cannot drift apart. The file
 * tests mostly follow one pattern: prepare a temporary folder, start capturing the log, open a
 * store, then open a second store on the same folder to see what really reached the disk. They
 * cover unreadable files, failed saves and the log lines and toasts these cause. The last tests
 * deal with the game-wide store pointer and the spelling of the keys.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "src/platform/android.h"
#include "src/platform/prefs_store.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "tests/support/program.h"

namespace {

namespace fs = std::filesystem;
using platform::FilePrefsStore;
using platform::MemoryPrefsStore;
using platform::PrefsStore;

using test::TempFolder;

// Binary, so the bytes can be compared exactly. A file that is missing gives an empty string, the
// same as an empty one.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Sorted, because a directory is walked in no particular order and the callers compare whole
// lists.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Finds what the file store moved aside, by name prefix. It matches folders as well as files, and
// the sorting lets two calls be compared with each other.
std::vector<fs::path> brokenCopies(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("prefs.json.broken-")) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Counts Error lines alone; warnings and lesser levels do not add to it.
int errorLines(const eng::LogCapture& cap) {
  int n = 0;
  for (const eng::LogLine& l : cap.lines()) n += l.level == eng::LogLevel::Error;
  return n;
}

// True if a single error line holds `part` whole; text spread over two lines does not match.
bool errorMentions(const eng::LogCapture& cap, std::string_view part) {
  for (const eng::LogLine& l : cap.lines())
    if (l.level == eng::LogLevel::Error && l.text.find(part) != std::string::npos) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// The read/write rules, the same for every store and after the file store is re-opened.

struct Write {
  std::string key;
  std::optional<int32_t> i;  // set: setInt, else setString(text)
  std::string text;
};
Write writeInt(std::string key, int32_t v) { return {std::move(key), v, {}}; }
Write writeText(std::string key, std::string v) { return {std::move(key), std::nullopt, std::move(v)}; }

// One row of the table: the writes are made in order, then `key` alone is read in four ways.
// Reading with and without a default tells an absent key from an empty text: both give "" without
// one, but only the absent key gives "dflt".
struct RuleCase {
  const char* name;
  std::vector<Write> writes;
  std::string key;  // what is read afterwards
  bool has;
  int32_t asInt;
  std::string asText;         // getString(key)
  std::string asTextWithDef;  // getString(key, "dflt")
};

const std::string kQuotes = "say \"hi\" \\ back\\slash \\\" {\"format\":1}";
const std::string kNewlines = "line1\nline2\r\n\ttab\n";
const std::string kUtf8 = "Grüße, 建设, 🚜 digger";
// The explicit length keeps the zero bytes: "a", NUL, "b", NUL. Built from the literal alone, the
// string would end after "a".
const std::string kNul = std::string("a\0b\0", 4);
// Several ways of not being UTF-8: bytes that cannot occur in it, a three-byte sequence cut after
// two, an overlong form and an encoded surrogate. JSON text cannot carry these as they are, yet
// they must come back byte for byte.
const std::string kNotUtf8 = "\xff\xfe cut \xe2\x82 and \xc0\xaf overlong \xed\xa0\x80 surrogate";
const std::string kControl = std::string("\x01\x1f\x7f", 3);
// 200,004 bytes. The different ending would show a text that was cut short.
const std::string kLong = std::string(200000, 'x') + "_end";

// The rows fix how the types meet: an int read as text gives the default, a text read as int gives
// 0 even for "42", and a write of the other type replaces the old value instead of standing beside
// it.
const std::vector<RuleCase>& ruleCases() {
  static const std::vector<RuleCase> cases = {
      {"absent", {}, "CurrentLevel", false, 0, "", "dflt"},
      {"int", {writeInt("CurrentLevel", 3)}, "CurrentLevel", true, 3, "", "dflt"},
      {"int zero is present", {writeInt("k", 0)}, "k", true, 0, "", "dflt"},
      {"int overwritten", {writeInt("k", 1), writeInt("k", 2)}, "k", true, 2, "", "dflt"},
      {"int32 max", {writeInt("k", std::numeric_limits<int32_t>::max())}, "k", true,
       std::numeric_limits<int32_t>::max(), "", "dflt"},
      {"int32 min", {writeInt("k", std::numeric_limits<int32_t>::min())}, "k", true,
       std::numeric_limits<int32_t>::min(), "", "dflt"},
      {"text", {writeText("Sound", "On")}, "Sound", true, 0, "On", "On"},
      {"text that looks like a number reads 0 as int", {writeText("k", "42")}, "k", true, 0, "42", "42"},
      {"empty text is present", {writeText("k", "")}, "k", true, 0, "", ""},
      {"int replaced by text", {writeInt("k", 5), writeText("k", "x")}, "k", true, 0, "x", "x"},
      {"text replaced by int", {writeText("k", "x"), writeInt("k", 7)}, "k", true, 7, "", "dflt"},
      {"text replaced by int 0", {writeText("k", "x"), writeInt("k", 0)}, "k", true, 0, "", "dflt"},
      {"keys are case-sensitive", {writeInt("Sound", 1), writeText("SOUND", "On")}, "sound", false, 0,
       "", "dflt"},
      {"a prefix is another key", {writeText("Gift", "x"), writeText("GiftInstallX", "y")}, "GiftInstall",
       false, 0, "", "dflt"},
      {"other keys untouched", {writeInt("a", 1), writeInt("b", 2), writeText("c", "3")}, "a", true, 1, "",
       "dflt"},
      {"quotes and backslashes", {writeText("k", kQuotes)}, "k", true, 0, kQuotes, kQuotes},
      {"newlines", {writeText("k", kNewlines)}, "k", true, 0, kNewlines, kNewlines},
      {"UTF-8", {writeText("k", kUtf8)}, "k", true, 0, kUtf8, kUtf8},
      {"NUL bytes", {writeText("k", kNul)}, "k", true, 0, kNul, kNul},
      {"control bytes", {writeText("k", kControl)}, "k", true, 0, kControl, kControl},
      {"bytes that are not UTF-8", {writeText("k", kNotUtf8)}, "k", true, 0, kNotUtf8, kNotUtf8},
      {"not UTF-8 replaced by UTF-8", {writeText("k", kNotUtf8), writeText("k", kUtf8)}, "k", true, 0,
       kUtf8, kUtf8},
      {"long text", {writeText("k", kLong)}, "k", true, 0, kLong, kLong},
      {"UTF-8 key", {writeText("Schlüssel", "v")}, "Schlüssel", true, 0, "v", "v"},
      {"key with quotes", {writeInt("a\"b\\c", 9)}, "a\"b\\c", true, 9, "", "dflt"},
  };
  return cases;
}

enum class StoreKind { Memory, File, FileReopened };
// Also used for the test names, so the results may hold only letters, digits and underscores.
const char* kindName(StoreKind k) {
  switch (k) {
    case StoreKind::Memory: return "Memory";
    case StoreKind::File: return "File";
    case StoreKind::FileReopened: return "FileReopened";
  }
  return "Unknown";
}
// Found by GoogleTest through argument-dependent lookup, so a failure shows the kind by name.
void PrintTo(StoreKind k, std::ostream* os) { *os << kindName(k); }

class PrefsRules : public testing::TestWithParam<StoreKind> {};

TEST_P(PrefsRules, ReadsFollowTheWrites) {
  for (const RuleCase& c : ruleCases()) {
    SCOPED_TRACE(c.name);
    // A new folder for each row, so no value from an earlier row can be read by a later one.
    TempFolder folder;
    eng::LogCapture cap;
    std::unique_ptr<PrefsStore> store;
    if (GetParam() == StoreKind::Memory)
      store = std::make_unique<MemoryPrefsStore>();
    else
      store = std::make_unique<FilePrefsStore>(folder.path());
    for (const Write& w : c.writes) {
      // Asks whether an int was given, not whether it is non-zero: writeInt("k", 0) still goes
      // through setInt.
      if (w.i)
        store->setInt(w.key, *w.i);
      else
        store->setString(w.key, w.text);
    }
    if (GetParam() == StoreKind::FileReopened) {
      // The first store is gone before the second one opens, so what is read below can only have
      // come from the file.
      store.reset();
      store = std::make_unique<FilePrefsStore>(folder.path());
    }
    EXPECT_EQ(store->hasKey(c.key), c.has);
    EXPECT_EQ(store->getInt(c.key), c.asInt);
    EXPECT_EQ(store->getString(c.key), c.asText);
    EXPECT_EQ(store->getString(c.key, "dflt"), c.asTextWithDef);
    // Odd but legal values must not be logged as errors, neither on writing nor on loading again.
    EXPECT_EQ(errorLines(cap), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(AllStores, PrefsRules,
                         testing::Values(StoreKind::Memory, StoreKind::File, StoreKind::FileReopened),
                         [](const testing::TestParamInfo<StoreKind>& info) { return kindName(info.param); });

// ---------------------------------------------------------------------------------------------
// entries()

TEST(PrefsEntries, SortedByKeyWithValuesAsText) {
  TempFolder folder;
  MemoryPrefsStore memory;
  auto file = std::make_unique<FilePrefsStore>(folder.path());
  // The casts give both elements the same type, which the braced list needs for its element type
  // to be deduced.
  for (PrefsStore* s : {static_cast<PrefsStore*>(&memory), static_cast<PrefsStore*>(file.get())}) {
    s->setString("b", "bee");
    s->setInt("TotalLevelsUnlocked", 21);
    s->setInt("a", -7);
    s->setString("B", "");
    s->setString("_x", "line\nbreak");
    s->setInt("CurrentLevel", 3);
    s->setString("a", "replaced");  // one entry per key, with its latest value
  }
  // Byte order, not alphabetical order: "B" is 66, "_" is 95 and "a" is 97, so capitals come first
  // and the underscore sits between. "a" was the int -7 before it became a text and still appears
  // once.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"B", ""},   {"CurrentLevel", "3"}, {"TotalLevelsUnlocked", "21"},
      {"_x", "line\nbreak"}, {"a", "replaced"}, {"b", "bee"},
  };
  EXPECT_EQ(memory.entries(), expected);
  EXPECT_EQ(file->entries(), expected);
  file.reset();
  // After re-opening, the order and the mix of types must be the same, so neither depends on the
  // order of the writes.
  EXPECT_EQ(FilePrefsStore(folder.path()).entries(), expected);
  EXPECT_TRUE(MemoryPrefsStore().entries().empty());
}

// ---------------------------------------------------------------------------------------------
// The file

TEST(FilePrefs, CreatesTheFolderAndWritesTheDocumentedFormat) {
  TempFolder root;
  fs::path folder = root.path() / "deep" / "er";
  FilePrefsStore store(folder);
  EXPECT_EQ(store.file(), folder / "prefs.json");
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(store.file()));  // nothing written yet: still a fresh install

  store.setInt("CurrentLevel", 3);
  store.setString("Sound", "On");
  // Compared as parsed JSON, so spacing and member order are free. The comparison is exact
  // otherwise: a section not listed here, even an empty one, would fail it.
  nlohmann::json doc = nlohmann::json::parse(readBytes(store.file()));
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"format":1,"int":{"CurrentLevel":3},"text":{"Sound":"On"}})"));
  // Only the file itself is left behind, no temp files.
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"prefs.json"});
}

TEST(FilePrefs, LoadsAFileWrittenByHand) {
  TempFolder folder;
  writeBytes(folder.path() / "prefs.json", R"({
    "format": 1,
    "int": {"CurrentLevel": 12, "TotalLevelsUnlocked": 21, "neg": -2147483648},
    "text": {"Sound": "Off", "GiftInstall": "a\"b\nc\u00fc\u0000d", "rated": ""}
  })");
  eng::LogCapture cap;
  FilePrefsStore store(folder.path());
  EXPECT_EQ(errorLines(cap), 0);
  EXPECT_EQ(store.getInt("CurrentLevel"), 12);
  EXPECT_EQ(store.getInt("TotalLevelsUnlocked"), 21);
  EXPECT_EQ(store.getInt("neg"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.getString("Sound"), "Off");
  // Nine bytes: a, quote, b, newline, c, two for the ü, NUL, d. The length is given because the
  // zero byte would otherwise end the string.
  EXPECT_EQ(store.getString("GiftInstall"), std::string("a\"b\nc\xc3\xbc\0d", 9));
  EXPECT_TRUE(store.hasKey("rated"));
  EXPECT_EQ(store.getString("rated", "dflt"), "");
  EXPECT_EQ(store.entries().size(), 6u);
}

// Each block is one session: its store is destroyed at the brace, and the next one knows only what
// is on disk.
TEST(FilePrefs, ValuesSurviveManySessions) {
  TempFolder folder;
  {
    FilePrefsStore s(folder.path());
    s.setInt(keys::CurrentLevel, 1);
    s.setString(keys::Sound, "On");
    s.setInt(keys::isFirstTime, 1);
  }
  {
    FilePrefsStore s(folder.path());
    EXPECT_EQ(s.getInt(keys::CurrentLevel), 1);
    s.setInt(keys::CurrentLevel, 4);
    // Turns a stored int into a text. The next session must see the text and read 0 as int, which
    // shows that the old int entry left the file too.
    s.setString(keys::isFirstTime, "changed type");
    s.setString(keys::rated, "true");
  }
  {
    FilePrefsStore s(folder.path());
    EXPECT_EQ(s.getInt(keys::CurrentLevel), 4);
    EXPECT_EQ(s.getString(keys::Sound), "On");
    EXPECT_EQ(s.getInt(keys::isFirstTime), 0);
    EXPECT_EQ(s.getString(keys::isFirstTime), "changed type");
    EXPECT_EQ(s.getString(keys::rated), "true");
    // CurrentLevel, Sound, isFirstTime and rated. An isFirstTime kept under both types would make
    // five.
    EXPECT_EQ(s.entries().size(), 4u);
  }
}

TEST(FilePrefs, RewritesOnlyWhenAValueChanges) {
  TempFolder folder;
  FilePrefsStore s(folder.path());
  // Every save renames a new file into place, so the inode tells whether a save happened.
  auto inode = [&]() -> ino_t {
    struct stat st {};
    // 0 stands for "no file yet", so the very first save also counts as a change.
    return ::stat(s.file().c_str(), &st) == 0 ? st.st_ino : 0;
  };
  struct Step {
    const char* name;
    std::function<void()> write;
    bool rewrites;
  };
  // The steps build on each other and must run in this order. The type is part of the value: the
  // int 6 followed by the text "6" is a change and has to be saved.
  const std::vector<Step> steps = {
      {"first value", [&] { s.setInt("k", 5); }, true},
      {"same int", [&] { s.setInt("k", 5); }, false},
      {"other int", [&] { s.setInt("k", 6); }, true},
      {"same number as text", [&] { s.setString("k", "6"); }, true},
      {"same text", [&] { s.setString("k", "6"); }, false},
      {"empty text on a new key", [&] { s.setString("e", ""); }, true},
      {"same empty text", [&] { s.setString("e", ""); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Taken just before each write, so a step is measured against the one before it and not
    // against the start.
    ino_t before = inode();
    step.write();
    EXPECT_EQ(inode() != before, step.rewrites);
  }
  EXPECT_EQ(FilePrefsStore(folder.path()).getString("k"), "6");
}

TEST(FilePrefs, AStaleTempFileFromACrashIsIgnoredAndRemoved) {
  TempFolder folder;
  { FilePrefsStore(folder.path()).setInt("CurrentLevel", 7); }
  // The temp file breaks off inside a key, as after a crash in mid-save. Read in place of
  // prefs.json it would not parse, so the 7 below has to come from the real file.
  writeBytes(folder.path() / "prefs.json.tmp", R"({"format":1,"int":{"CurrentLev)");
  eng::LogCapture cap;
  FilePrefsStore s(folder.path());
  EXPECT_EQ(errorLines(cap), 0);
  EXPECT_EQ(s.getInt("CurrentLevel"), 7);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"prefs.json"});
  // Saving goes on as usual after the leftover has been cleared away.
  s.setInt("CurrentLevel", 8);
  EXPECT_EQ(FilePrefsStore(folder.path()).getInt("CurrentLevel"), 8);
}

// ---------------------------------------------------------------------------------------------
// Unreadable files: moved aside, logged, and the store starts empty.

struct BrokenCase {
  const char* name;
  std::string bytes;
};
// Prints the name only; otherwise a failure would dump the bytes, which for the largest case
// exceed the file size cap.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Where a file has entries, none of them can be kept, so the whole file counts as broken. A file
// with some good entries is treated differently, see
// AnEntryThatDoesNotReadIsDroppedAndTheOthersStay.
const std::vector<BrokenCase>& brokenCases() {
  // The first literal is split after \x7f because a hex escape would take the E that follows as
  // one more digit. The 32-bit cases lie one step outside the range: 2147483648 and -2147483649.
  // The last case is well-formed JSON, so only its size can get it rejected.
  static const std::vector<BrokenCase> cases = {
      {"garbage",
       "\x7f"
       "ELF\x02\x01 not a prefs file at all"},
      {"empty file", ""},
      {"truncated JSON", R"({"format":1,"int":{"CurrentLevel":3},"text":{"Sound":"O)"},
      {"not UTF-8", "{\"format\":1,\"text\":{\"Sound\":\"\xff\"}}"},
      {"top level is an array", R"([{"format":1}])"},
      {"top level is a number", "3"},
      {"format missing", R"({"int":{"CurrentLevel":3}})"},
      {"format from the future", R"({"format":2,"int":{"CurrentLevel":3}})"},
      {"format as text", R"({"format":"1","int":{}})"},
      {"int section is an array", R"({"format":1,"int":[3]})"},
      {"text section is a string", R"({"format":1,"text":"On"})"},
      {"int value is a string", R"({"format":1,"int":{"CurrentLevel":"3"}})"},
      {"int value is a fraction", R"({"format":1,"int":{"CurrentLevel":3.5}})"},
      {"int value is true", R"({"format":1,"int":{"CurrentLevel":true}})"},
      {"int value above 32 bits", R"({"format":1,"int":{"CurrentLevel":2147483648}})"},
      {"int value below 32 bits", R"({"format":1,"int":{"CurrentLevel":-2147483649}})"},
      {"int value beyond 64 bits", R"({"format":1,"int":{"CurrentLevel":99999999999999999999}})"},
      {"text value is a number", R"({"format":1,"text":{"Sound":1}})"},
      {"text value is null", R"({"format":1,"text":{"Sound":null}})"},
      {"key under both types", R"({"format":1,"int":{"Sound":1},"text":{"Sound":"On"}})"},
      {"hex text that is not hex", R"({"format":1,"texthex":{"Sound":"zz"}})"},
      {"larger than the cap",
       R"({"format":1,"text":{"Sound":")" + std::string(platform::kMaxPrefsFileBytes, 'x') + "\"}}"},
  };
  return cases;
}

class FilePrefsBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(FilePrefsBroken, IsMovedAsideLoggedAndTheStoreStartsEmpty) {
  TempFolder folder;
  fs::path file = folder.path() / "prefs.json";
  writeBytes(file, GetParam().bytes);

  // Capturing starts before the store is opened, because loading happens in the constructor and
  // the error is logged there.
  eng::LogCapture cap;
  auto store = std::make_unique<FilePrefsStore>(folder.path());
  EXPECT_TRUE(store->entries().empty());
  EXPECT_FALSE(store->hasKey("CurrentLevel"));
  EXPECT_FALSE(store->hasKey("Sound"));
  // The broken file must be moved and not just copied: if it stayed, the next launch would stumble
  // over it again.
  EXPECT_FALSE(fs::exists(file));

  std::vector<fs::path> copies = brokenCopies(folder.path());
  // ASSERT and not EXPECT, since copies[0] is used from here on.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readBytes(copies[0]), GetParam().bytes);
  EXPECT_TRUE(errorMentions(cap, copies[0].filename().string())) << "the error names where it went";
  EXPECT_EQ(errorLines(cap), 1);

  // The store works as on a fresh install and leaves the copy alone.
  store->setInt("CurrentLevel", 2);
  store.reset();
  EXPECT_EQ(FilePrefsStore(folder.path()).getInt("CurrentLevel"), 2);
  // The same list of names means that neither the save nor the later load set a second copy aside.
  EXPECT_EQ(brokenCopies(folder.path()), copies);
  EXPECT_EQ(readBytes(copies[0]), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilePrefsBroken, testing::ValuesIn(brokenCases()),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                           // Test names may hold only letters, digits and underscores, so "not
                           // UTF-8" becomes "not_UTF_8". Two case names must not become equal this
                           // way. The uint8_t cast keeps isalnum away from negative values, for
                           // which it is undefined.
                           std::string n;
                           for (char c : std::string(info.param.name)) n += std::isalnum(uint8_t(c)) ? c : '_';
                           return n;
                         });

// One entry of the wrong type costs that entry only: the others stay (and are saved at once),
// the original is kept aside whole, and the one error line names what was dropped.
TEST(FilePrefs, AnEntryThatDoesNotReadIsDroppedAndTheOthersStay) {
  TempFolder folder;
  fs::path file = folder.path() / "prefs.json";
  // Three entries fail, each for its own reason: 7.0 is written as a fraction although its value
  // is whole, 4294967296 is 2 to the power 32, and false is no string. The hex text spells "done"
  // in pairs of digits: 64, 6f, 6e, 65.
  const std::string bytes =
      R"({"format":1,"int":{"TotalLevelsUnlocked":7.0,"CurrentLevel":3,"isFirstTime":4294967296},)"
      R"("text":{"Sound":"On","rated":false},"texthex":{"GiftInstall":"646f6e65"}})";
  writeBytes(file, bytes);

  eng::LogCapture cap;
  {
    FilePrefsStore store(folder.path());
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(store.entries(), (std::vector<std::pair<std::string, std::string>>{
                                   {"CurrentLevel", "3"}, {"GiftInstall", "done"}, {"Sound", "On"}}));
  }
  std::vector<fs::path> copies = brokenCopies(folder.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readBytes(copies[0]), bytes);
  EXPECT_EQ(errorLines(cap), 1);
  // With exactly one error line counted above, all these parts must stand in that same line.
  for (std::string part : {"int \"TotalLevelsUnlocked\" is not an integer", "int \"isFirstTime\" is outside 32 bits",
                           "text \"rated\" is not a string", "keeping the 3 entries that read"})
    EXPECT_TRUE(errorMentions(cap, part)) << part;
  EXPECT_TRUE(errorMentions(cap, copies[0].filename().string())) << "the error names where the original went";

  // What was kept is on disk for the next launch, though this one wrote nothing.
  cap.clear();
  // This load is free of errors because it reads the rewritten file. Had the original stayed in
  // place, the same complaints would come back at each launch.
  FilePrefsStore next(folder.path());
  EXPECT_EQ(errorLines(cap), 0);
  EXPECT_EQ(next.getInt("CurrentLevel"), 3);
  EXPECT_EQ(next.getString("Sound"), "On");
  EXPECT_FALSE(next.hasKey("TotalLevelsUnlocked"));
}

TEST(FilePrefs, BreakingTwiceInOneSecondKeepsBothCopies) {
  TempFolder folder;
  fs::path file = folder.path() / "prefs.json";
  writeBytes(file, "first broken");
  { FilePrefsStore s(folder.path()); }
  // The first copy is already there, so a name made from the time in seconds alone could collide,
  // and the move would then replace it.
  writeBytes(file, "second broken");
  { FilePrefsStore s(folder.path()); }
  writeBytes(file, "third broken");
  { FilePrefsStore s(folder.path()); }
  std::vector<std::string> contents;
  for (const fs::path& p : brokenCopies(folder.path())) contents.push_back(readBytes(p));
  // The names need not sort in the order of breaking, so the contents are sorted and compared as a
  // set.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken", "second broken", "third broken"}));
}

TEST(FilePrefs, AFolderWhereTheFileShouldBeIsMovedAside) {
  TempFolder folder;
  // Not empty, so simply removing the folder in the way would lose something; it has to be moved
  // aside whole.
  fs::create_directories(folder.path() / "prefs.json" / "inside");
  eng::LogCapture cap;
  FilePrefsStore s(folder.path());
  EXPECT_TRUE(s.entries().empty());
  EXPECT_EQ(errorLines(cap), 1);
  std::vector<fs::path> copies = brokenCopies(folder.path());
  ASSERT_EQ(copies.size(), 1u);
  // The content went along with the move.
  EXPECT_TRUE(fs::is_directory(copies[0] / "inside"));
  s.setInt("CurrentLevel", 5);
  EXPECT_EQ(FilePrefsStore(folder.path()).getInt("CurrentLevel"), 5);
}

// ---------------------------------------------------------------------------------------------
// Failed saves

TEST(FilePrefs, AFailedSaveLogsOnceAndKeepsTheValueForThisRun) {
  // A non-empty folder where the file should go makes the rename fail, whoever runs the test.
  TempFolder folder;
  fs::path file = folder.path() / "prefs.json";
  FilePrefsStore s(folder.path());
  s.setInt("CurrentLevel", 1);
  // The good file is swapped for the blocking folder behind the store's back. The store still
  // holds 1 in memory, so the write of 2 is a real change and has to try a save.
  fs::remove(file);
  fs::create_directories(file / "blocker");

  eng::LogCapture cap;
  s.setInt("CurrentLevel", 2);
  EXPECT_EQ(errorLines(cap), 1);
  EXPECT_TRUE(errorMentions(cap, "prefs.json"));
  // A failed save does not roll memory back: the running game goes on with the new value.
  EXPECT_EQ(s.getInt("CurrentLevel"), 2);
  s.setString("Sound", "Off");
  // The capture was not cleared, so this is one error from the int write plus one from the text
  // write.
  EXPECT_EQ(errorLines(cap), 2) << "one error per failed write";
  EXPECT_EQ(s.getString("Sound"), "Off");
  EXPECT_FALSE(fs::exists(folder.path() / "prefs.json.tmp"));

  // Once the way is clear, writing an unchanged value still saves everything memory holds.
  fs::remove_all(file);
  cap.clear();
  // Normally an unchanged value causes no save, see RewritesOnlyWhenAValueChanges. After a failure
  // the store must remember that disk and memory differ, or this write would be skipped.
  s.setInt("CurrentLevel", 2);
  EXPECT_EQ(errorLines(cap), 0);
  FilePrefsStore again(folder.path());
  EXPECT_EQ(again.getInt("CurrentLevel"), 2);
  EXPECT_EQ(again.getString("Sound"), "Off");
}

// A full disk for real: the temp file is /dev/full, whose every write fails with "no space".
// The player is told once a run, in plain words; the file keeps what it held; once there is room
// again the next save, or a flush, puts everything memory holds on disk.
TEST(FilePrefs, AFullDiskIsToldToThePlayerOnceAndTheFileKeepsWhatItHeld) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempFolder folder;
  fs::path temp = folder.path() / "prefs.json.tmp";
  // The toasts are shared by the whole process; what earlier tests left there would spoil the
  // count below.
  platform::toasts().clear();
  FilePrefsStore s(folder.path());
  s.setInt("TotalLevelsUnlocked", 5);
  const std::string saved = readBytes(s.file());

  eng::LogCapture cap;
  for (int unlocked : {6, 7}) {
    // create_symlink throws if the name is taken, so the second round also proves that the first
    // failed save removed its temp file.
    fs::create_symlink("/dev/full", temp);  // a failed save takes its temp file away again
    s.setInt("TotalLevelsUnlocked", unlocked);
    EXPECT_EQ(s.getInt("TotalLevelsUnlocked"), unlocked);
    EXPECT_EQ(readBytes(s.file()), saved) << "nothing on disk is lost";
    // onDisk() gives the values last known to be saved. Wrapping them in a memory store lets them
    // be read by key: still 5, while memory already holds 6 and then 7.
    EXPECT_EQ(MemoryPrefsStore(s.onDisk()).getInt("TotalLevelsUnlocked"), 5);
  }
  // Two rounds, two log errors, but one toast: the log records each failure, while the player is
  // not told again.
  EXPECT_EQ(errorLines(cap), 2) << "each failure is logged";
  EXPECT_TRUE(errorMentions(cap, "No space left on device"));
  ASSERT_EQ(platform::toasts().size(), 1u) << "the player is told once";
  EXPECT_EQ(platform::toasts().current()->text, "Your progress could not be saved: the disk is full.");
  EXPECT_EQ(s.saveFailure(), "the disk is full");

  // No symlink was put back after the second round, so the temp file is an ordinary one again.
  // flush() saves the pending 7 without a new write.
  EXPECT_TRUE(s.flush()) << "room again";
  EXPECT_EQ(MemoryPrefsStore(s.onDisk()).getInt("TotalLevelsUnlocked"), 7);
  // A save that works again adds no message of its own.
  EXPECT_EQ(platform::toasts().size(), 1u);
}

// A key written twice in a section: the last one counts, as any JSON reader takes it, and the
// log says which keys were repeated, in one line.
TEST(FilePrefs, AKeyWrittenTwiceKeepsTheLastAndIsLogged) {
  const std::string bytes = R"({"format":1,"int":{"A":1,"A":2},"text":{"B":"x","B":"y","C":"z"}})";
  // The parser is tried on its own first, where the values and the list of repeats can be seen
  // apart; then the same bytes go through a store to check the log.
  platform::PrefsDocument doc = platform::readPrefsDocument(bytes);
  // "A" is the int 2 and not 1, "B" the text "y" and not "x"; "C" occurs once and must not be
  // reported.
  EXPECT_EQ(doc.values, (platform::PrefsValues{{"A", 2}, {"B", "y"}, {"C", "z"}}));
  EXPECT_EQ(doc.repeated,
            (std::vector<std::string>{"\"int\" key \"A\" is written twice", "\"text\" key \"B\" is written twice"}));
  TempFolder folder;
  writeBytes(folder.path() / "prefs.json", bytes);
  eng::LogCapture cap;
  FilePrefsStore s(folder.path());
  EXPECT_EQ(s.getInt("A"), 2);
  // Counts lines of every level, not just errors, so the two repeats have to share a single line.
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_NE(cap.lines()[0].text.find("\"int\" key \"A\" is written twice; \"text\" key \"B\" is written twice; "
                                     "keeping the last of each"),
            std::string::npos)
      << cap.lines()[0].text;
}

TEST(FilePrefs, AReadOnlyFolderLogsAndKeepsTheValueForThisRun) {
  TempFolder folder;
  { FilePrefsStore(folder.path()).setInt("CurrentLevel", 1); }
  // Opened while the folder is still writable, so loading goes normally and only the save below
  // can fail.
  FilePrefsStore s(folder.path());
  // Read and execute still let files be found and opened, but no temp file can be created and no
  // rename done.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  // Permission bits do not hold root back, so the save would succeed and the test would prove
  // nothing.
  if (::access(folder.path().c_str(), W_OK) == 0)
    GTEST_SKIP() << "this user can write into a read-only folder (root)";

  eng::LogCapture cap;
  s.setInt("CurrentLevel", 9);
  EXPECT_EQ(errorLines(cap), 1);
  EXPECT_EQ(s.getInt("CurrentLevel"), 9);
  // A second store sees only the disk. The 1 shows that the failed save did not touch the old
  // file.
  EXPECT_EQ(FilePrefsStore(folder.path()).getInt("CurrentLevel"), 1) << "the old file is intact";

  fs::permissions(folder.path(), fs::perms::owner_all);
  // The value is the same as in memory, yet it has to be written because the last save failed.
  s.setInt("CurrentLevel", 9);
  EXPECT_EQ(FilePrefsStore(folder.path()).getInt("CurrentLevel"), 9);
}

TEST(FilePrefs, ABrokenFileThatCannotBeMovedIsNeverSavedOver) {
  TempFolder folder;
  fs::path file = folder.path() / "prefs.json";
  writeBytes(file, "broken bytes");
  // Taken away before the store is opened, so that the move fails during loading and not later.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(folder.path().c_str(), W_OK) == 0)
    GTEST_SKIP() << "this user can write into a read-only folder (root)";

  eng::LogCapture cap;
  FilePrefsStore s(folder.path());
  // The one error comes from loading alone, as nothing has been written yet.
  EXPECT_EQ(errorLines(cap), 1);
  EXPECT_TRUE(s.entries().empty());
  // Given back while the store is open: the same object has to remember that a broken file is
  // still in its place.
  fs::permissions(folder.path(), fs::perms::owner_all);

  // Writable again: the first save moves the broken file aside before writing the new one.
  s.setInt("CurrentLevel", 3);
  std::vector<fs::path> copies = brokenCopies(folder.path());
  ASSERT_EQ(copies.size(), 1u);
  // If the save had simply renamed its new file into place, these bytes would be lost.
  EXPECT_EQ(readBytes(copies[0]), "broken bytes");
  EXPECT_EQ(FilePrefsStore(folder.path()).getInt("CurrentLevel"), 3);
}

// ---------------------------------------------------------------------------------------------
// The game-wide access point and the keys

TEST(GamePrefs, FallsBackToAnInMemoryStoreAndUsesTheInstalledOne) {
  // Null takes any installed store out, so the test does not depend on what ran before it.
  setPrefs(nullptr);
  // The reference is kept to the end of the test: the fallback must be one lasting object and not
  // a new one per call.
  PrefsStore& fallback = prefs();
  fallback.setInt("fallback-probe", 4);
  EXPECT_EQ(prefs().getInt("fallback-probe"), 4);

  MemoryPrefsStore mine;
  setPrefs(&mine);
  EXPECT_EQ(&prefs(), &mine);
  // The installed store stands alone; a key it lacks is not looked up in the fallback.
  EXPECT_FALSE(prefs().hasKey("fallback-probe"));
  prefs().setString("Sound", "On");
  EXPECT_EQ(mine.getString("Sound"), "On");

  // `mine` is a local and prefs() refers to it directly, so it must be taken out before it goes
  // out of scope.
  setPrefs(nullptr);
  EXPECT_EQ(&prefs(), &fallback);
  // The fallback kept its value while another store was installed.
  EXPECT_EQ(prefs().getInt("fallback-probe"), 4);
}

TEST(GamePrefs, EveryKeyIsSpelledAsItsNameAndUsedOnce) {
// Pairs the constant's value with its own name as text: KEY(Sound) gives keys::Sound and "Sound".
// A misspelt key would quietly lose the saved value, as it would just read as absent.
#define KEY(name) std::pair<std::string_view, std::string_view>(keys::name, #name)
  // Kept by hand: a key added to the header is only checked once it is listed here as well.
  const std::vector<std::pair<std::string_view, std::string_view>> all = {
      KEY(CurrentLevel),      KEY(TotalLevelsUnlocked), KEY(isFirstTime),     KEY(Sound),
      KEY(OneTimeSoundCheck), KEY(adsbuyed),            KEY(rated),           KEY(themeno),
      KEY(arcademode),        KEY(selectedgameplay),    KEY(notificationDone), KEY(LastDataDownloaded),
      KEY(GiftGame_ex),       KEY(GiftInstall),         KEY(Giftpackage),     KEY(GiftpackageExternal),
      KEY(GiftInstallExternal),
  };
#undef KEY
  std::set<std::string_view> seen;
  for (const auto& [value, name] : all) {
    EXPECT_EQ(value, name);
    // insert() returns false in `second` when the text is already in the set, so two keys sharing
    // one spelling are reported.
    EXPECT_TRUE(seen.insert(value).second) << value;
  }
}

}  // namespace
