/*
 * Reuses the display named in the environment, or forks an Xvfb and points DISPLAY at it once the
 * server reports its number through a pipe. The destructor undoes only what was started here.
 */
#include "tests/support/display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test {

Display::Display(const char* screen) {
  const char* d = std::getenv("DISPLAY");
  if (d && *d) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", (char*)nullptr);
    _exit(127);
  }
  // If the parent kept this write end open, its read would never see end of file when Xvfb fails
  // to start.
  close(fds[1]);
  char buf[32] = {};
  ssize_t n = read(fds[0], buf, sizeof buf - 1);  // Xvfb writes its display number when ready
  close(fds[0]);
  if (n > 0 && buf[0] >= '0' && buf[0] <= '9') {
    std::string display = ":";
    display.append(buf, size_t(n));
    // Drops the trailing newline, so "99\n" becomes ":99".
    display.erase(display.find_last_not_of("\n ") + 1);
    setenv("DISPLAY", display.c_str(), 1);
    started_ = true;
  } else {
    stop();
  }
}

Display::~Display() {
  if (started_) unsetenv("DISPLAY");
  stop();
}

bool Display::available() const {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

void Display::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

}  // namespace test
