// The feedback mail in the browser, which has no SMTP: off, with one logged line per mail,
// unless the mail.web_endpoint setting names an HTTPS address that takes the mail as a POST of
// {"from", "to", "subject", "body"} in JSON. A 2xx answer means the mail was taken.
#pragma once

#include <memory>
#include <vector>

#include "src/platform/mail.h"

namespace platform {

class PostMailer final : public Mailer {
 public:
  MailHandle send(MailMessage message) override;
  void poll() override;

 private:
  struct Post {
    int id;
    std::shared_ptr<MailSend> send;
  };
  std::vector<Post> posts_;
};

}  // namespace platform
