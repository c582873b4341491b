/*
 * Stores each log line in every live capture, then prints it to stderr if its level reaches the
 * echo threshold. Captures form a chain from a global head: building one puts it in front, and
 * destroying it puts back the one before, so they must end in reverse order of creation.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng {

namespace {
LogCapture* g_capture = nullptr;
LogLevel g_echo = LogLevel::Info;
const char* levelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void log(LogLevel level, std::string_view text) {
  // Captures are filled before the level check, so they also get lines that stderr leaves out.
  for (LogCapture* c = g_capture; c; c = c->outer_) c->lines_.push_back({level, std::string(text)});
  if (level >= g_echo) std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(text.size()), text.data());
}

void logInfo(std::string_view text) { log(LogLevel::Info, text); }
void logWarning(std::string_view text) { log(LogLevel::Warning, text); }
void logError(std::string_view text) { log(LogLevel::Error, text); }
void setLogEchoLevel(LogLevel minimum) { g_echo = minimum; }

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::has(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
  int n = 0;
  for (const LogLine& l : lines_) n += l.text == text;
  return n;
}

bool LogCapture::hasPart(std::string_view part) const {
  for (const LogLine& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

std::string firstFew(const std::vector<std::string>& items, size_t named) {
  std::string out;
  for (size_t i = 0; i < items.size() && i < named; ++i) out += (i ? "; " : "") + items[i];
  // Items a, b, c with named = 2 give "a; b; and 1 more".
  if (items.size() > named) out += "; and " + std::to_string(items.size() - named) + " more";
  return out;
}

std::string escaped(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  // Unsigned, so a byte such as 0xe9 gives the digit indexes 14 and 9; a negative char would index
  // outside the table.
  for (unsigned char c : text) {
    // The backslash is escaped too, as \x5c, so a literal \x0a in the text differs from an escaped
    // newline.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += char(c);
    } else {
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

}  // namespace eng
