#include "src/platform/url_opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/app/settings.h"
#include "engine/core/log.h"

extern char** environ;

namespace platform {

DesktopUrlOpener::~DesktopUrlOpener() { poll(); }

bool DesktopUrlOpener::open(const std::string& url) {
  poll();
  // A URL starting with "-" would be read as an option by the opener; it is no URL anyway.
  if (url.empty() || url[0] == '-' || url.find('\0') != std::string::npos) {
    eng::logWarning("url: not opening \"" + url + "\": not a URL");
    return false;
  }
  const std::string& program = eng::Settings::get().value("platform.url_opener");
  if (program == "record") {
    eng::logInfo("url: open " + url);
    return true;
  }
  if (program.empty()) {
    eng::logWarning("url: not opening " + url + ": no opener set (platform.url_opener)");
    return false;
  }

  std::string arg0 = program;
  std::string arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  // Handlers go away with exec anyway; ignored signals and the mask would stay, so the opener
  // starts with none of what the game (or SDL, or libcurl) set up.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, ignorable;
  sigemptyset(&none);
  sigemptyset(&ignorable);
  for (int sig : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&ignorable, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &ignorable);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (err != 0) {
    eng::logWarning("url: cannot run " + program + " for " + url + ": " + std::strerror(err));
    return false;
  }
  children_.push_back(pid);
  eng::logInfo("url: open " + url + " with " + program);
  return true;
}

bool LoggingUrlOpener::open(const std::string& url) {
  eng::logInfo("url: not opening " + eng::escaped(url) + " (a replay opens no links)");
  return true;
}

void DesktopUrlOpener::poll() {
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    pid_t r = ::waitpid(*it, &status, WNOHANG);
    if (r == 0) {
      ++it;
      continue;
    }
    if (r == *it && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      eng::logWarning("url: the opener (pid " + std::to_string(*it) + ") failed with exit code " +
                      std::to_string(WEXITSTATUS(status)));
    else if (r == *it && WIFSIGNALED(status))
      eng::logWarning("url: the opener (pid " + std::to_string(*it) + ") was killed by signal " +
                      std::to_string(WTERMSIG(status)));
    it = children_.erase(it);
  }
}

}  // namespace platform
