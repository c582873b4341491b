/*
 * Holds each mail body in a queue under a ticket until its routine, or the handler's end, sends
 * it. An entry in the queue means not yet sent, and both paths take it out, so a body goes to the
 * mailer once.
 */
#include "src/menus/mail_handler.h"

#include <algorithm>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "src/menus/rate_manager.h"
#include "src/platform/platform.h"

void MailHandler::OnEnable() { mee = this; }

void MailHandler::OnDestroy() {
  // Another handler may have registered itself since; its pointer must survive this one's end.
  if (mee.get() == this) mee = nullptr;
  for (Waiting& w : waiting_) send(std::move(w.body));
  waiting_.clear();
}

void MailHandler::SendMail(const std::string& bodymsg) {
  waiting_.push_back({nextTicket_, bodymsg});
  startRoutine(SendMyMail(nextTicket_++));
}

eng::Routine MailHandler::SendMyMail(int ticket) {
  co_await eng::waitSeconds(1.0f);
  // Looked up by ticket after the wait, since other mails may have joined or left the queue and
  // shifted positions meanwhile.
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.ticket == ticket; });
  if (it == waiting_.end()) co_return;
  platform::MailHandle sending = send(std::move(it->body));
  // Erased before the second wait, or OnDestroy would send the entry again while its delivery is
  // still running.
  waiting_.erase(it);
  co_await eng::waitUntil([&sending] { return sending->done(); });  // by reference: see waitUntil
  if (sending->ok()) eng::logInfo("success");
}

platform::MailHandle MailHandler::send(std::string body) {
  // Our own mailbox sends to itself; the mailer logs in with it and the password setting.
  const std::string& mailbox = eng::Settings::get().value("mail.address");
  platform::MailMessage message;
  message.from = mailbox;
  message.to = mailbox;
  message.subject = platform::device().productName() + " Review : " + std::to_string(RateManager::RateCountt.get());
  message.body = std::move(body);
  return platform::mailer().send(std::move(message));
}
