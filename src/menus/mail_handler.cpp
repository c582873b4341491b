#include "src/menus/mail_handler.h"

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "src/menus/rate_manager.h"
#include "src/platform/platform.h"

void MailHandler::OnEnable() { mee = this; }

void MailHandler::OnDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void MailHandler::SendMail(const std::string& bodymsg) { startRoutine(SendMyMail(bodymsg)); }

eng::Routine MailHandler::SendMyMail(std::string bodymsg) {
  co_await eng::waitSeconds(1.0f);
  // Our own mailbox sends to itself; the mailer logs in with it and the password setting.
  const std::string& mailbox = eng::Settings::get().value("mail.address");
  platform::MailMessage message;
  message.from = mailbox;
  message.to = mailbox;
  message.subject = platform::device().productName() + " Review : " + std::to_string(RateManager::RateCountt.get());
  message.body = std::move(bodymsg);
  platform::MailHandle sending = platform::mailer().send(std::move(message));
  co_await eng::waitUntil([&sending] { return sending->done(); });  // by reference: see waitUntil
  if (sending->ok()) eng::logInfo("success");
}
