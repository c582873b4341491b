// Sends the star-rating prompt's feedback as a plain-text mail. Each mail goes on a worker thread
// of its own so the frame never waits on the network; the game holds the handle and looks at
// done() once a frame. The mailbox (settings mail.host, mail.port, mail.address, mail.password)
// is read when a mail is sent; the password is never logged or put into an error text.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {

struct MailMessage {
  std::string from;     // empty: the mail.address setting
  std::string to;       // empty: the mail.address setting
  std::string subject;  // any UTF-8 on one line
  std::string body;     // UTF-8; "\n" breaks lines
};

// The whole mail as it goes over SMTP: RFC 5322 headers, a quoted-printable UTF-8 body, CRLF
// line ends. `from` and `to` must be filled in.
std::string formatMail(const MailMessage& m, std::chrono::system_clock::time_point date,
                       const std::string& messageId);

// One mail on its way. Game code sees it through a shared_ptr<const MailSend>.
class MailSend {
 public:
  explicit MailSend(std::string subject) : subject_(std::move(subject)) {}

  const std::string& subject() const { return subject_; }
  // True once the server took the mail or it failed; may turn true on another thread.
  bool done() const { return done_.load(std::memory_order_acquire); }
  // True if the server took the mail.
  bool ok() const { return done() && ok_; }
  // Why it failed (never with the password); empty while running and when sent.
  const std::string& error() const;

  // For Mailer implementations, called once from any thread.
  void finish(bool ok, std::string error);

 private:
  std::string subject_;
  bool ok_ = false;
  std::string error_;
  std::atomic<bool> done_{false};
};

using MailHandle = std::shared_ptr<const MailSend>;

// For Mailer implementations: fills in the mailbox for empty addresses; why the mail cannot go,
// or empty if it can.
std::string prepareMail(MailMessage& m);
// For Mailer implementations: logs how a finished mail ended.
void logFinished(const MailSend& s);

class Mailer {
 public:
  virtual ~Mailer() = default;
  // Starts sending; a mail that cannot go (no mailbox set, a bad address) fails at once.
  virtual MailHandle send(MailMessage message) = 0;
  // Logs the mails that finished since the last call and tidies up; once a frame.
  virtual void poll() = 0;
};

// The desktop's mail: libcurl over smtp://mail.host:mail.port, STARTTLS required, certificate
// and host name checked (trusting http.ca_file instead of the system roots when set), login with
// the mailbox address and password.
class SmtpMailer final : public Mailer {
 public:
  SmtpMailer();
  // Waits for the mails on their way (each bounded by mail.timeout_s) and logs how each ended.
  ~SmtpMailer() override;
  SmtpMailer(const SmtpMailer&) = delete;
  SmtpMailer& operator=(const SmtpMailer&) = delete;

  MailHandle send(MailMessage message) override;
  void poll() override;

 private:
  struct Job {
    std::shared_ptr<MailSend> send;
    std::thread worker;
  };
  std::vector<Job> jobs_;
};

// Sends nothing: every mail fails at once as not sent, and is logged. A replay's mailer, so that
// a file played back never mails anyone.
class UnsentMailer final : public Mailer {
 public:
  MailHandle send(MailMessage message) override;
  void poll() override {}
};

}  // namespace platform
