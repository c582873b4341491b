// The developer log: lines for the engineers, never for the player. They go to stderr with a
// level; tests capture them and look for exact lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);
void log(LogLevel level, std::string_view text);

// `text` with every byte outside printable ASCII written as \xNN: outside input quoted in a
// message never reaches a terminal raw (no control codes, no invisible marks).
std::string escaped(std::string_view text);
// The first `named` items joined by "; " and "; and N more" for the rest: many reasons, one line.
std::string firstFew(const std::vector<std::string>& items, size_t named);

// Silences stderr below a level (the headless runner keeps Info quiet unless asked).
void setLogEchoLevel(LogLevel minimum);

// Captures every line logged while it lives; captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // True if some line is exactly `text`.
  bool has(std::string_view text) const;
  // True if some line contains `part`.
  bool hasPart(std::string_view part) const;
  // How many lines are exactly `text`.
  int count(std::string_view text) const;
  // True if no line at all contains `part` (for secrets).
  bool nowhere(std::string_view part) const { return !hasPart(part); }
  void clear() { lines_.clear(); }

 private:
  friend void log(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  LogCapture* outer_;
};

}  // namespace eng
