// The return-notification schedule on disk: it must outlive the process that made it, and each
// notification must be shown once, when it is due, and never again.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "src/platform/notifications.h"
#include "tests/game/platform_servers.h"

namespace {

using namespace platform_test;
using platform::Clock;
using platform::FileNotifications;
using platform::Notification;
using platform::NotificationOptions;
using std::chrono::hours;
using std::chrono::minutes;

// Keeps the list's own order, so a single comparison checks both which notifications are there and
// how they are sorted.
std::vector<int> idsOf(const std::vector<Notification>& list) {
  std::vector<int> ids;
  for (const Notification& n : list) ids.push_back(n.id);
  return ids;
}

// Compares field by field with EXPECT, so a failure names the field that was lost and the rest are
// still checked. A field added to Notification or its options needs a line here, or the restart
// test will not notice when it fails to reach the disk.
void expectSame(const Notification& a, const Notification& b) {
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.due, b.due);
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.message, b.message);
  EXPECT_EQ(a.options.ticker, b.options.ticker);
  EXPECT_EQ(a.options.sound, b.options.sound);
  EXPECT_EQ(a.options.vibrate, b.options.vibrate);
  EXPECT_EQ(a.options.lights, b.options.lights);
  EXPECT_EQ(a.options.smallIcon, b.options.smallIcon);
  EXPECT_EQ(a.options.largeIcon, b.options.largeIcon);
  EXPECT_EQ(a.options.colour.r, b.options.colour.r);
  EXPECT_EQ(a.options.colour.g, b.options.colour.g);
  EXPECT_EQ(a.options.colour.b, b.options.colour.b);
  EXPECT_EQ(a.options.colour.a, b.options.colour.a);
}

TEST(NotificationsTest, TheScheduleSurvivesARestartAndEachDueOneIsTakenOnce) {
  TempFolder folder;
  // The four colour channels all differ, so a save or load that swaps two of them shows up in
  // expectSame.
  NotificationOptions quiet{"Trucks!", false, false, true, "icon_s", {255, 128, 0, 200}, "icon_l"};
  std::vector<Notification> scheduled;
  {
    FileNotifications n(folder.path());
    // The delays are 28800 s, 600 s and 0 s, so the expected order 3, 1, 2 matches neither the
    // order of these calls nor that of the ids.
    n.schedule(2, 8 * 3600, "Day's end", "Your dozer misses you", quiet);
    n.schedule(1, 600, "Ten minutes", "Back to the site? 🚧");
    n.schedule(3, 0, "Now", "At once");
    scheduled = n.pending();
  }
  EXPECT_EQ(idsOf(scheduled), (std::vector<int>{3, 1, 2}));  // earliest first

  FileNotifications reopened(folder.path());
  std::vector<Notification> loaded = reopened.pending();
  // An ASSERT, because the loop below uses loaded's indexes on scheduled and must not run if the
  // sizes differ.
  ASSERT_EQ(loaded.size(), scheduled.size());
  for (size_t i = 0; i < loaded.size(); ++i) expectSame(loaded[i], scheduled[i]);

  eng::LogCapture log;
  // Passing a time one hour ahead replaces waiting: the delays of 0 s and 600 s have passed by
  // then, the one of 28800 s has not.
  std::vector<Notification> due = reopened.takeDue(Clock::now() + hours(1));
  EXPECT_EQ(idsOf(due), (std::vector<int>{3, 1}));
  EXPECT_TRUE(log.has("notification: Ten minutes: Back to the site? 🚧"));
  EXPECT_TRUE(reopened.takeDue(Clock::now() + hours(1)).empty());  // shown once only

  // The object that took the due ones is still alive here, so takeDue itself must have written the
  // change to disk; a save left to the destructor would fail this.
  FileNotifications afterShowing(folder.path());
  EXPECT_EQ(idsOf(afterShowing.pending()), (std::vector<int>{2}));
}

TEST(NotificationsTest, RescheduledAndCancelledOnesStaySoAfterARestart) {
  TempFolder folder;
  {
    FileNotifications n(folder.path());
    n.schedule(1, 60, "a", "first");
    n.schedule(2, 120, "b", "second");
    n.schedule(3, 180, "c", "third");
    n.schedule(1, 3600, "a", "moved later");  // the same id replaces, it does not add
    n.cancel(2);
  }
  FileNotifications reopened(folder.path());
  std::vector<Notification> left = reopened.pending();
  // Id 1 moved from 60 s to 3600 s and so sorts behind id 3 at 180 s. This stops the test on a
  // mismatch because left[1] is read next.
  ASSERT_EQ(idsOf(left), (std::vector<int>{3, 1}));
  EXPECT_EQ(left[1].message, "moved later");
  // Ten minutes ahead reaches id 3 only. Had the first entry for id 1 survived at 60 s, two would
  // be due.
  EXPECT_TRUE(reopened.takeDue(Clock::now() + minutes(10)).size() == 1);

  reopened.cancelAll();
  EXPECT_TRUE(FileNotifications(folder.path()).pending().empty());
}

TEST(NotificationsTest, AnUnreadableFileMeansNoneScheduledAndIsReplacedByTheNextSave) {
  TempFolder folder;
  // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
  // before FileNotifications looks for it.
  std::ofstream(folder.path() / "notifications.json") << "{\"format\": 1, \"scheduled\": [{\"id\": ";
  // Capturing starts before the object exists, so the message is caught whether the file is read
  // on construction or later.
  eng::LogCapture log;
  {
    FileNotifications n(folder.path());
    EXPECT_TRUE(n.pending().empty());
    EXPECT_TRUE(log.hasPart("notifications: cannot read"));
    n.schedule(7, 60, "t", "m");
  }
  EXPECT_EQ(idsOf(FileNotifications(folder.path()).pending()), (std::vector<int>{7}));
}

// Numbers the schedule cannot hold (an id beyond int, a due time beyond the clock's reach, a
// colour beyond a byte) and entries of the wrong shape are dropped with one line for all; the
// others stay, and the next save writes only those.
TEST(NotificationsTest, EntriesOutOfRangeAreDroppedAndTheOthersStay) {
  TempFolder folder;
  auto entry = [](const std::string& id, const std::string& due, const std::string& colour = "[1,2,3,4]") {
    return R"({"id":)" + id + R"(,"due_ms":)" + due + R"(,"title":"t","message":"m","ticker":"","sound":true,)" +
           R"("vibrate":true,"lights":true,"small_icon":"s","colour":)" + colour + R"(,"large_icon":"l"})";
  };
  const std::string farAhead = "4102444800000";  // 2100-01-01
  std::ofstream(folder.path() / "notifications.json")
      << R"({"format":1,"scheduled":[)" << entry("1", farAhead) << "," << entry("2", "9223372036854775807") << ","
      << entry("3", "1e300") << "," << entry("99999999999", farAhead) << "," << entry("4", farAhead, "[1,2,3,256]")
      << "," << entry("5", farAhead, "[1,2,3,1e300]") << "," << entry("\"6\"", farAhead) << ","
      << entry("7", "-9223372036854775807") << "," << entry("8", farAhead) << "]}";
  eng::LogCapture log;
  {
    FileNotifications n(folder.path());
    EXPECT_EQ(idsOf(n.pending()), (std::vector<int>{1, 8}));
    EXPECT_TRUE(n.takeDue(Clock::now()).empty()) << "nothing falls due at once";
    int dropped = 0;
    for (const eng::LogLine& l : log.lines()) dropped += l.text.find(": dropped ") != std::string::npos;
    EXPECT_EQ(dropped, 1) << "one line for all the dropped entries";
    EXPECT_TRUE(log.hasPart("dropped 7 entries that do not read (entry 1 (due_ms is out of range)"));
    EXPECT_TRUE(log.hasPart("entry 3 (id is out of range); and 4 more); keeping the 2 others"));
    n.cancel(8);
  }
  EXPECT_EQ(idsOf(FileNotifications(folder.path()).pending()), (std::vector<int>{1}));
}

// A file the game did not write: past the size cap it is not read at all, and a hundred thousand
// entries that do not read take one log line, not one each.
TEST(NotificationsTest, AnOversizedFileIsNotReadAndManyBadEntriesTakeOneLine) {
  std::string manyBad = R"({"format":1,"scheduled":[{})";
  for (int i = 1; i < 100000; ++i) manyBad += ",{}";
  manyBad += "]}";
  std::string oversized =
      R"({"format":1,"scheduled":[],"pad":")" + std::string(platform::kMaxScheduleFileBytes, 'x') + "\"}";
  struct Case {
    std::string text, says;
  };
  for (const Case& c : {Case{manyBad, "dropped 100000 entries that do not read"},
                        Case{oversized, "(larger than 1048576 bytes); starting with none"}}) {
    TempFolder folder;
    std::ofstream(folder.path() / "notifications.json") << c.text;
    eng::LogCapture log;
    FileNotifications n(folder.path());
    EXPECT_TRUE(n.pending().empty());
    EXPECT_EQ(log.lines().size(), 1u) << c.says;
    EXPECT_TRUE(log.hasPart(c.says)) << (log.lines().empty() ? "" : log.lines()[0].text);
    n.schedule(3, 60, "t", "m");  // the next change replaces the file with a good one
    EXPECT_EQ(idsOf(FileNotifications(folder.path()).pending()), (std::vector<int>{3}));
  }
}

}  // namespace
