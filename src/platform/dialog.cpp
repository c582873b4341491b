#include "src/platform/dialog.h"

#include "engine/core/log.h"

namespace platform {

namespace {

Dialogs* g_installed = nullptr;

// Made on first use and never destroyed: code running during static destruction may still ask.
DesktopDialogs& fallback() {
  static DesktopDialogs* made = new DesktopDialogs;
  return *made;
}

}  // namespace

Dialogs& dialogs() { return g_installed ? *g_installed : fallback(); }
void installDialogs(Dialogs* d) { g_installed = d; }

void DesktopDialogs::show(std::string title, std::string message, std::string yes, std::string no,
                          std::function<void(bool yes)> onClose) {
  eng::logInfo("dialog: \"" + title + "\": \"" + message + "\" [" + yes + "] [" + no + "]");
  open_.push_back({std::move(title), std::move(message), std::move(yes), std::move(no), std::move(onClose)});
}

void DesktopDialogs::answer(bool yes) {
  if (open_.empty()) return;
  // Off the queue before the callback runs: it may open the next dialog.
  DialogRequest d = std::move(open_.front());
  open_.pop_front();
  if (d.onClose) d.onClose(yes);
}

}  // namespace platform
