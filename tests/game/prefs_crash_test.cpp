// A writer process is killed with SIGKILL at random moments while it saves, again and again on the
// same folder. Every time, the store it leaves behind must load cleanly, hold every value whose
// write had returned, and hold one complete state the writer had saved, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "src/platform/prefs_store.h"
#include "tests/support/program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr uint32_t kSeed = 20240611;  // fixed, so a failure can be replayed
constexpr int32_t kOpened = -1;       // the writer's first message: the store is loaded

using test::TempFolder;

// Long, different all the way through for every i, and full of bytes JSON must escape, so that a
// file mixing two saves or cut short cannot pass for a complete one.
std::string blobFor(int32_t i) {
  std::string s = "blob " + std::to_string(i) + " \"quoted\" \\ Grüße 🚜\n";
  for (int n = 0; s.size() < 12000; ++n) s += std::to_string(i) + ":" + std::to_string(n) + (n % 16 ? "," : "\n\t\"");
  return s;
}

bool sendAll(int fd, int32_t v) {
  for (;;) {
    ssize_t n = ::write(fd, &v, sizeof v);  // below PIPE_BUF: all or nothing
    if (n == sizeof v) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

// False at end of stream (the writer is dead and the pipe drained).
bool receive(int fd, int32_t& v) {
  for (;;) {
    ssize_t n = ::read(fd, &v, sizeof v);
    if (n == sizeof v) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

// The forked writer: saves the blob for i, then the counter i, then tells the parent i. It never
// ends by itself; the parent kills it.
[[noreturn]] void runWriter(const fs::path& folder, int reportFd, pid_t parent) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // no orphans if the test itself dies
  if (::getppid() != parent) ::_exit(3);
  eng::setLogEchoLevel(eng::LogLevel::Warning);
  try {
    platform::FilePrefsStore store(folder);
    if (!sendAll(reportFd, kOpened)) ::_exit(4);
    for (int32_t i = store.getInt("counter") + 1;; ++i) {
      store.setString("blob", blobFor(i));
      store.setInt("counter", i);
      if (!sendAll(reportFd, i)) ::_exit(4);
    }
  } catch (...) {
    ::_exit(5);
  }
}

TEST(FilePrefsCrash, SurvivesSigkillAtRandomMoments) {
  TempFolder folder;
  std::mt19937 rng(kSeed);
  // Messages to wait for before the kill delay starts: 0 kills during start-up, 1 right after
  // loading, more in the middle of the write loop.
  std::uniform_int_distribution<int> messagesBeforeDelay(0, 3);
  std::uniform_int_distribution<int> delayMicros(0, 3000);

  int32_t atLeast = 0;  // the counter the file must hold at least: reported, or seen on disk before
  int staleTemps = 0, killsWithoutAWrite = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    int waitFor = messagesBeforeDelay(rng);
    int delay = delayMicros(rng);
    SCOPED_TRACE("kill " + std::to_string(kill) + ", after " + std::to_string(waitFor) + " messages and " +
                 std::to_string(delay) + " us");

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::fflush(nullptr);
    pid_t parent = ::getpid();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      runWriter(folder.path(), fds[1], parent);
    }
    ::close(fds[1]);

    int32_t before = atLeast, v;
    auto note = [&](int32_t got) {
      if (got != kOpened) atLeast = std::max(atLeast, got);
    };
    for (int m = 0; m < waitFor && receive(fds[0], v); ++m) note(v);
    ::usleep(useconds_t(delay));
    ::kill(pid, SIGKILL);
    while (receive(fds[0], v)) note(v);  // whatever it reported before dying
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself, status " << status;
    killsWithoutAWrite += atLeast == before;

    staleTemps += fs::exists(folder.path() / "prefs.json.tmp");
    eng::LogCapture cap;
    platform::FilePrefsStore store(folder.path());
    for (const eng::LogLine& l : cap.lines()) ASSERT_NE(l.level, eng::LogLevel::Error) << l.text;
    for (const auto& e : fs::directory_iterator(folder.path()))
      ASSERT_FALSE(e.path().filename().string().starts_with("prefs.json.broken-")) << e.path();

    // At most one full loop beyond the last report can have finished unreported.
    int32_t counter = store.getInt("counter");
    ASSERT_GE(counter, atLeast) << "a value whose write had returned is gone";
    ASSERT_LE(counter, atLeast + 1);
    // The blob is saved before the counter, so it belongs to this counter or the next one.
    if (counter == 0)
      ASSERT_TRUE(!store.hasKey("blob") || store.getString("blob") == blobFor(1));
    else
      ASSERT_TRUE(store.getString("blob") == blobFor(counter) || store.getString("blob") == blobFor(counter + 1))
          << "counter " << counter << " with blob starting " << store.getString("blob").substr(0, 24);
    atLeast = counter;
  }

  std::printf("[ stats    ] %d kills, final counter %d, %d kills before a completed write, %d stale temp files\n",
              kKills, atLeast, killsWithoutAWrite, staleTemps);
  EXPECT_GT(atLeast, 0) << "the writer never completed a write";
}

}  // namespace
