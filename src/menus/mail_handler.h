// Mails each rating to our feedback mailbox (settings mail.*). The mail leaves a second of game
// time after it is asked for and nothing waits on it; a mail that cannot go is dropped without a
// word to the player.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/run_static.h"

class MailHandler : public eng::Behaviour {
 public:
  static inline eng::RunStatic<MailHandler*> mee{nullptr};

  void OnEnable() override;
  void OnDestroy() override;

  // Sends one mail with `bodymsg` as its body; returns at once.
  void SendMail(const std::string& bodymsg);
  eng::Routine SendMyMail(std::string bodymsg);
};
