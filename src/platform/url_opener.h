// Opens a link (a store page, a partner app's page) outside the game. The desktop hands the URL
// to a program as its one argument, without a shell, so nothing in a URL is ever taken as a
// command or split into more arguments.
#pragma once

#include <string>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Starts opening `url` and returns at once; false (after logging why) if nothing was started.
  virtual bool open(const std::string& url) = 0;
  // Collects the programs that have exited; once a frame.
  virtual void poll() {}
};

// Runs the program named by the platform.url_opener setting (xdg-open by default, looked up on
// PATH), or only logs the URL when the setting is "record" (headless runs).
class DesktopUrlOpener final : public UrlOpener {
 public:
  ~DesktopUrlOpener() override;  // leaves running programs be; they are not ours to stop
  bool open(const std::string& url) override;
  void poll() override;

 private:
  std::vector<int> children_;  // pids not yet collected
};

// Only logs the link: a replay's opener, so that a file played back never starts a program.
class LoggingUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace platform
