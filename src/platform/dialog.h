// The phone's native Yes/No dialog: a title, a message, two buttons, and a callback with the
// button pressed once it closes. On the phone it is the platform's own dialog; the desktop keeps
// the open dialogs in order for the game's UI to draw and answer.
#pragma once

#include <deque>
#include <functional>
#include <string>

namespace platform {

struct DialogRequest {
  std::string title;
  std::string message;
  std::string yes;  // the buttons' labels
  std::string no;
  std::function<void(bool yes)> onClose;  // may be empty: nobody waits for the answer
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Opens a dialog and returns at once; `onClose` runs with the answer when the player presses a
  // button.
  virtual void show(std::string title, std::string message, std::string yes, std::string no,
                    std::function<void(bool yes)> onClose) = 0;
};

// The installed dialogs, or the desktop's, made on first use.
Dialogs& dialogs();
// Installs `d` (not owned; it must outlive its use); nullptr goes back to the desktop's.
void installDialogs(Dialogs* d);

// Dialogs queue one behind the other, as they do on the phone.
class DesktopDialogs final : public Dialogs {
 public:
  void show(std::string title, std::string message, std::string yes, std::string no,
            std::function<void(bool yes)> onClose) override;
  // For the UI: the dialog in front, or null.
  const DialogRequest* current() const { return open_.empty() ? nullptr : &open_.front(); }
  // For the UI: the player pressed a button of the dialog in front. Nothing when none is open.
  void answer(bool yes);

 private:
  std::deque<DialogRequest> open_;
};

}  // namespace platform
