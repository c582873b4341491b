// Mails each rating to our feedback mailbox (settings mail.*). The mail leaves a second of game
// time after it is asked for and nothing waits on it; a mail that cannot go is dropped without a
// word to the player. A rating is never lost to the game ending inside that second: when the
// handler goes, what is still waiting goes at once, and the mailer sees it through.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "src/platform/mail.h"

class MailHandler : public eng::Behaviour {
 public:
  static inline eng::RunStatic<MailHandler*> mee{nullptr};

  void OnEnable() override;
  void OnDestroy() override;

  // Sends one mail with `bodymsg` as its body; returns at once.
  void SendMail(const std::string& bodymsg);
  eng::Routine SendMyMail(int ticket);

 private:
  struct Waiting {
    int ticket;
    std::string body;
  };
  // Builds the mail of `body` and hands it to the platform's mailer.
  static platform::MailHandle send(std::string body);

  std::vector<Waiting> waiting_;  // asked for, inside their second
  int nextTicket_ = 0;
};
