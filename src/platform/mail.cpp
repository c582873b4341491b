#include "src/platform/mail.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/app/settings.h"
#include "engine/core/log.h"

namespace platform {

namespace {

// ---------------------------------------------------------------------------------------------
// The message text

constexpr char kHex[] = "0123456789ABCDEF";

std::string base64(std::string_view in) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v = uint8_t(in[i]) << 16 | uint8_t(in[i + 1]) << 8 | uint8_t(in[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kDigits[(v >> s) & 63];
  }
  if (size_t left = in.size() - i) {
    uint32_t v = uint8_t(in[i]) << 16 | (left == 2 ? uint8_t(in[i + 1]) << 8 : 0);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += left == 2 ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// A subject of plain printable ASCII goes as it is; anything else (accents, stars, a line break
// typed into the feedback) as RFC 2047 encoded words, folded so no header line grows too long.
// Line breaks become spaces: a subject is one line, and a raw CR LF would start a new header.
std::string encodeSubject(std::string subject) {
  for (char& c : subject)
    if (c == '\r' || c == '\n') c = ' ';
  bool plain = subject.size() <= 900;
  for (unsigned char c : subject) plain = plain && c >= 0x20 && c < 0x7F;
  if (plain) return subject;

  // 45 bytes make 60 base64 characters: with "=?UTF-8?B?" and "?=" under the 75 a word may have.
  // A chunk never splits a UTF-8 character, so each word decodes on its own.
  std::string out;
  size_t i = 0;
  while (i < subject.size()) {
    size_t end = std::min(subject.size(), i + 45);
    while (end < subject.size() && end > i + 1 && (uint8_t(subject[end]) & 0xC0) == 0x80) --end;
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + base64(std::string_view(subject).substr(i, end - i)) + "?=";
    i = end;
  }
  return out;
}

// Quoted-printable: every byte survives any mail server (long lines, 8-bit bytes, trailing
// spaces), while the ASCII of the feedback stays readable in the raw mail.
std::string quotedPrintable(std::string_view body) {
  std::string out;
  size_t lineStart = 0;
  while (lineStart <= body.size()) {
    if (lineStart == body.size() && lineStart > 0) break;  // the body ended with its line break
    size_t nl = body.find('\n', lineStart);
    size_t lineEnd = nl == std::string_view::npos ? body.size() : nl;
    std::string_view line = body.substr(lineStart, lineEnd - lineStart);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // "\r\n" is one break too

    size_t width = 0;  // characters on the current encoded line
    for (size_t k = 0; k < line.size(); ++k) {
      unsigned char c = uint8_t(line[k]);
      bool last = k + 1 == line.size();
      bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
      std::string token = literal ? std::string(1, char(c)) : std::string{'=', kHex[c >> 4], kHex[c & 15]};
      // Room for the token and a soft break "=" within 76 characters.
      if (width + token.size() > 75) {
        out += "=\r\n";
        width = 0;
      }
      out += token;
      width += token.size();
    }
    out += "\r\n";
    if (nl == std::string_view::npos) break;
    lineStart = nl + 1;
  }
  return out;
}

std::string rfc5322Date(std::chrono::system_clock::time_point when) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // Written out by hand: strftime's day and month names follow the locale.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[tm.tm_wday], tm.tm_mday,
                kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// An address we are willing to put into a header and the SMTP envelope: no spaces, brackets or
// line breaks that could add recipients or headers.
bool plainAddress(const std::string& a) {
  size_t at = a.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == a.size()) return false;
  for (unsigned char c : a)
    if (c <= 0x20 || c >= 0x7F || c == '<' || c == '>' || c == ',' || c == ';' || c == '"') return false;
  return true;
}

}  // namespace

std::string formatMail(const MailMessage& m, std::chrono::system_clock::time_point date,
                       const std::string& messageId) {
  std::string out;
  out += "From: " + m.from + "\r\n";
  out += "To: " + m.to + "\r\n";
  out += "Subject: " + encodeSubject(m.subject) + "\r\n";
  out += "Date: " + rfc5322Date(date) + "\r\n";
  out += "Message-ID: " + messageId + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: quoted-printable\r\n";
  out += "\r\n";
  out += quotedPrintable(m.body);
  return out;
}

// ---------------------------------------------------------------------------------------------
// The handle

const std::string& MailSend::error() const {
  static const std::string none;
  return done() ? error_ : none;
}

void MailSend::finish(bool ok, std::string error) {
  ok_ = ok;
  error_ = std::move(error);
  done_.store(true, std::memory_order_release);
}

std::string prepareMail(MailMessage& m) {
  const std::string& mailbox = eng::Settings::get().value("mail.address");
  if (m.from.empty()) m.from = mailbox;
  if (m.to.empty()) m.to = mailbox;
  if (m.from.empty() || m.to.empty()) return "no mailbox set (mail.address)";
  if (!plainAddress(m.from)) return "not a usable sender address: " + m.from;
  if (!plainAddress(m.to)) return "not a usable recipient address: " + m.to;
  return {};
}

MailHandle UnsentMailer::send(MailMessage message) {
  auto handle = std::make_shared<MailSend>(message.subject);
  handle->finish(false, "a replay sends no mail");
  logFinished(*handle);
  return handle;
}

void logFinished(const MailSend& s) {
  if (s.ok())
    eng::logInfo("mail: sent \"" + s.subject() + "\"");
  else
    eng::logWarning("mail: cannot send \"" + s.subject() + "\": " + s.error());
}

}  // namespace platform
