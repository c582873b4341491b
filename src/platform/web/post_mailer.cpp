#include "src/platform/web/post_mailer.h"

#include <nlohmann/json.hpp>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "src/platform/http.h"
#include "src/platform/web/fetch.h"

namespace platform {

namespace {
// An answer to a mail POST is a short acknowledgement.
constexpr size_t kMaxAnswer = 64u << 10;
}  // namespace

MailHandle PostMailer::send(MailMessage message) {
  auto handle = std::make_shared<MailSend>(message.subject);
  const eng::Settings& settings = eng::Settings::get();
  const std::string& endpoint = settings.value("mail.web_endpoint");
  std::string why = prepareMail(message);
  if (why.empty() && endpoint.empty()) why = "no mail in the browser build (mail.web_endpoint not set)";
  if (why.empty() && !isHttpsAddress(endpoint)) why = "mail.web_endpoint is not an HTTPS address";
  if (!why.empty()) {
    handle->finish(false, why);
    logFinished(*handle);
    return handle;
  }
  nlohmann::json mail = {{"from", message.from}, {"to", message.to}, {"subject", message.subject},
                         {"body", message.body}};
  int id = web::startFetch(endpoint, mail.dump(), "application/json", settings.floatValue("mail.timeout_s"), kMaxAnswer);
  posts_.push_back({id, handle});
  return handle;
}

void PostMailer::poll() {
  for (auto it = posts_.begin(); it != posts_.end();) {
    web::FetchResult r = web::takeFetch(it->id);
    if (r.state == web::FetchResult::State::Running) {
      ++it;
      continue;
    }
    // Failed means no usable answer came; an HTTP error still counts as Answered, so the status
    // decides: 204 is a success, 404 a failure.
    if (r.state == web::FetchResult::State::Failed)
      it->send->finish(false, r.error);
    else if (r.status < 200 || r.status >= 300)
      it->send->finish(false, "the mail endpoint answered " + std::to_string(r.status));
    else
      it->send->finish(true, {});
    logFinished(*it->send);
    it = posts_.erase(it);
  }
}

}  // namespace platform
