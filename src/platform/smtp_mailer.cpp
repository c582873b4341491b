#include <algorithm>
#include <cstring>
#include <random>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "src/platform/curl_common.h"
#include "src/platform/mail.h"

namespace platform {

namespace {

// Joins 16 random hex digits, a dot, the clock's seconds and the sender's domain with its "@".
// `from` must contain an "@": without one, substr() would get npos and throw.
std::string newMessageId(const std::string& from, std::chrono::system_clock::time_point now) {
  static std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789ABCDEF";
  uint64_t r = rng();
  std::string hex;
  // Takes four bits at a time from the top (shifts 60, 56 ... 0), so leading zeros stay and the
  // length is always 16.
  for (int s = 60; s >= 0; s -= 4) hex += kDigits[(r >> s) & 15];
  long long secs = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  return "<" + hex + "." + std::to_string(secs) + from.substr(from.find('@')) + ">";
}

struct SmtpJob {
  std::string url;
  std::string user;
  std::string password;
  std::string caFile;
  long timeoutMs = 30000;
  std::string from;
  std::string to;
  std::string payload;
  size_t sent = 0;
};

// libcurl calls this until it returns 0. With a 100-byte payload and a 64-byte buffer the calls
// give 64, 36 and 0; `sent` carries the position from one call to the next.
size_t readPayload(char* buffer, size_t size, size_t count, void* self) {
  auto* job = static_cast<SmtpJob*>(self);
  size_t n = std::min(size * count, job->payload.size() - job->sent);
  std::memcpy(buffer, job->payload.data() + job->sent, n);
  job->sent += n;
  return n;
}

std::string redact(std::string text, const std::string& secret) {
  // find() matches an empty text at 0 every time, so without this the loop would never end.
  if (secret.empty()) return text;
  for (size_t at; (at = text.find(secret)) != std::string::npos;) text.replace(at, secret.size(), "***");
  return text;
}

// Runs the whole SMTP conversation; an empty text when the server took the mail.
std::string deliver(SmtpJob& job) {
  const Curl* c = curl();
  CURL* e = c ? c->easy_init() : nullptr;
  if (!e) return "cannot start libcurl";
  char error[CURL_ERROR_SIZE] = {};
  curl_slist* rcpt = c->slist_append(nullptr, ("<" + job.to + ">").c_str());
  std::string from = "<" + job.from + ">";

  c->easy_setopt(e, CURLOPT_URL, job.url.c_str());
  c->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp");
  c->easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));  // STARTTLS or no mail at all
  setTrust(*c, e, job.caFile);
  c->easy_setopt(e, CURLOPT_USERNAME, job.user.c_str());
  c->easy_setopt(e, CURLOPT_PASSWORD, job.password.c_str());
  c->easy_setopt(e, CURLOPT_MAIL_FROM, from.c_str());
  c->easy_setopt(e, CURLOPT_MAIL_RCPT, rcpt);
  c->easy_setopt(e, CURLOPT_UPLOAD, 1L);
  c->easy_setopt(e, CURLOPT_READFUNCTION, &readPayload);
  c->easy_setopt(e, CURLOPT_READDATA, &job);
  c->easy_setopt(e, CURLOPT_ERRORBUFFER, error);
  c->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  c->easy_setopt(e, CURLOPT_TIMEOUT_MS, job.timeoutMs);
  c->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.timeoutMs);

  CURLcode code = c->easy_perform(e);
  std::string why;
  if (code != CURLE_OK) {
    why = c->easy_strerror(code);
    if (error[0]) why += std::string(": ") + error;
  }
  c->slist_free_all(rcpt);
  c->easy_cleanup(e);
  return redact(why, job.password);
}

}  // namespace

SmtpMailer::SmtpMailer() = default;

SmtpMailer::~SmtpMailer() {
  // Each worker ends within mail.timeout_s (curl's limit on the whole conversation), so the
  // wait is bounded; a mail that ran out of time is logged as not sent, as any failure is.
  if (!jobs_.empty()) eng::logInfo("mail: waiting for " + std::to_string(jobs_.size()) + " mail(s) on their way");
  for (Job& job : jobs_) {
    job.worker.join();
    logFinished(*job.send);
  }
}

MailHandle SmtpMailer::send(MailMessage message) {
  auto handle = std::make_shared<MailSend>(message.subject);
  const eng::Settings& settings = eng::Settings::get();
  std::string why = prepareMail(message);
  if (why.empty() && settings.value("mail.host").empty()) why = "no mail server set (mail.host)";
  if (!why.empty()) {
    handle->finish(false, why);
    logFinished(*handle);
    return handle;
  }

  // Settings are read here, on the main thread; the worker gets its own copy of everything.
  auto job = std::make_unique<SmtpJob>();
  job->url = "smtp://" + settings.value("mail.host") + ":" + std::to_string(settings.intValue("mail.port"));
  job->user = settings.value("mail.address");
  job->password = settings.value("mail.password");
  job->caFile = settings.value("http.ca_file");
  double timeout = settings.floatValue("mail.timeout_s");
  // 2.5 s gives 2500 ms; zero or less falls back to 30 s, since libcurl would take a 0 as no
  // limit.
  job->timeoutMs = timeout > 0 ? long(timeout * 1000) : 30000;
  job->from = message.from;
  job->to = message.to;
  auto now = std::chrono::system_clock::now();
  job->payload = formatMail(message, now, newMessageId(message.from, now));

  // The worker holds its own reference to the handle, so finish() has a valid target even if the
  // caller has dropped theirs.
  std::thread worker([job = std::move(job), handle] {
    std::string failure = deliver(*job);
    bool sent = failure.empty();  // before the text is moved out
    handle->finish(sent, std::move(failure));
  });
  jobs_.push_back({handle, std::move(worker)});
  return handle;
}

void SmtpMailer::poll() {
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (!it->send->done()) {
      ++it;
      continue;
    }
    it->worker.join();  // the worker's last act was finish(); it is returning
    logFinished(*it->send);
    it = jobs_.erase(it);
  }
}

}  // namespace platform
