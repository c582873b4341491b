/*
 * Converts input scripts between text and ScriptLine records. parseScript walks the lines,
 * splitFrame takes the frame number off the front, and parseScriptEvent splits the rest into words
 * for parseKind, which checks them by kind. formatScriptEvent goes the other way and writes an
 * event without its frame number. Failures come back as a reason, to which parseScript adds the
 * line number.
 */
#include "engine/app/script_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/log.h"

namespace eng {

namespace {

// The position in each table is the enum's value, for reading and for writing. The asserts catch a
// wrong count but not a wrong order, so a new enum entry needs its name at the same place.
constexpr const char* kKeyNames[] = {"Unknown", "Up",  "Down",  "Left",   "Right", "W",     "A",
                                     "S",       "D",   "Space", "Escape", "Back",  "Enter", "Tab",
                                     "F3",      "F11", "F12",   "P",      "R",     "C",     "LeftShift"};
static_assert(std::size(kKeyNames) == size_t(Key::Count));
constexpr const char* kAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};
static_assert(std::size(kAxisNames) == size_t(PadAxis::Count));
constexpr const char* kButtonNames[] = {"A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder"};
static_assert(std::size(kButtonNames) == size_t(PadButton::Count));

// Returns -1 for a word that is not in the table. The match is exact, including case.
template <size_t N>
int indexOf(const char* const (&names)[N], const std::string& word, int from = 0) {
  for (int i = from; i < int(N); ++i)
    if (word == names[i]) return i;
  return -1;
}

bool number(const std::string& w, float* out) {
  char* end = nullptr;
  double v = std::strtod(w.c_str(), &end);
  // The whole word must be a number: "1.5x" stops at the x and is refused, as are infinities, NaN
  // and sizes above ten million. An empty word needs its own test because strtod ends at its
  // terminator.
  if (w.empty() || *end != '\0' || !std::isfinite(v) || std::abs(v) > 1e7) return false;
  *out = float(v);
  return true;
}

bool whole(const std::string& w, int lo, int hi, int* out) {
  char* end = nullptr;
  long v = std::strtol(w.c_str(), &end, 10);
  // strtol stops at the limits of long on overflow, so a huge number fails the range test instead
  // of wrapping.
  if (w.empty() || *end != '\0' || v < lo || v > hi) return false;
  *out = int(v);
  return true;
}

// "down"/"up" (and "move" where `moves`) into a phase.
bool phaseOf(const std::string& w, bool moves, ScriptLine::Phase* out) {
  // The comma stores the phase and yields true in one statement. "on" and "off" share the phases
  // of "down" and "up" so that pause can use them.
  if (w == "down" || w == "on") return *out = ScriptLine::Phase::Down, true;
  if (w == "up" || w == "off") return *out = ScriptLine::Phase::Up, true;
  if (moves && w == "move") return *out = ScriptLine::Phase::Move, true;
  return false;
}

std::string fmt(float v) {
  char buf[32];
  // Nine significant digits are enough for a float to read back as the same value.
  std::snprintf(buf, sizeof buf, "%.9g", double(v));
  return buf;
}

const char* phaseWord(ScriptLine::Phase p) {
  return p == ScriptLine::Phase::Down ? "down" : p == ScriptLine::Phase::Up ? "up" : "move";
}

// The event's words after its kind, checked against what the kind takes.
bool parseKind(const std::string& kind, const std::vector<std::string>& w, ScriptLine* l, std::string* why) {
  using K = ScriptLine::Kind;
  // Counts the words after the kind, which is itself w[0]. It must pass before any w[1] or later
  // is read.
  auto wants = [&](size_t n, const char* form) {
    if (w.size() == n + 1) return true;
    *why = "'" + escaped(kind) + "' takes " + form;
    return false;
  };
  // The name is a single word, since the text was split at blanks; a name with a space in it fails
  // the count.
  if (kind == "tap") return l->kind = K::Tap, wants(1, "an object's name") && (l->name = w[1], true);
  if (kind == "drag") {
    l->kind = K::Drag;
    if (!wants(4, "an object's name, DX, DY and a number of frames")) return false;
    l->name = w[1];
    // A drag lasts at least one frame. On a failure the fields read so far stay in the line, so
    // callers must go by the result.
    if (number(w[2], &l->delta.x) && number(w[3], &l->delta.y) && whole(w[4], 1, 100000, &l->frames)) return true;
    return *why = "bad drag distance or frames", false;
  }
  if (kind == "key") {
    l->kind = K::Key;
    if (!wants(2, "down or up and a key")) return false;
    // Starts at 1 so that "Unknown" cannot be named in a script.
    int k = indexOf(kKeyNames, w[2], 1);
    if (!phaseOf(w[1], false, &l->phase)) return *why = "expected down or up, got '" + escaped(w[1]) + "'", false;
    if (k < 0) return *why = "unknown key '" + escaped(w[2]) + "'", false;
    return l->key = Key(k), true;
  }
  if (kind == "axis") {
    l->kind = K::Axis;
    if (!wants(2, "an axis and a value from -1 to 1")) return false;
    int a = indexOf(kAxisNames, w[1]);
    if (a < 0) return *why = "unknown axis '" + escaped(w[1]) + "'", false;
    if (!number(w[2], &l->value) || l->value < -1 || l->value > 1) return *why = "axis value not in -1..1", false;
    return l->axis = PadAxis(a), true;
  }
  if (kind == "button") {
    l->kind = K::Button;
    if (!wants(2, "a button and down or up")) return false;
    int b = indexOf(kButtonNames, w[1]);
    if (b < 0) return *why = "unknown button '" + escaped(w[1]) + "'", false;
    if (!phaseOf(w[2], false, &l->phase)) return *why = "expected down or up, got '" + escaped(w[2]) + "'", false;
    return l->button = PadButton(b), true;
  }
  if (kind == "pause") {
    l->kind = K::Pause;
    if (!wants(1, "on or off")) return false;
    // phaseOf would also take "down" and "up", so they are turned away first.
    if (w[1] != "on" && w[1] != "off") return *why = "expected on or off, got '" + escaped(w[1]) + "'", false;
    return phaseOf(w[1], false, &l->phase);
  }
  if (kind == "touch") {
    l->kind = K::Touch;
    if (!wants(4, "down, move or up, an id and X Y pixels")) return false;
    if (!phaseOf(w[1], true, &l->phase)) return *why = "expected down, move or up, got '" + escaped(w[1]) + "'", false;
    if (whole(w[2], 0, 1000000, &l->id) && number(w[3], &l->at.x) && number(w[4], &l->at.y)) return true;
    return *why = "bad touch id or position", false;
  }
  if (kind == "scroll") {
    l->kind = K::Scroll;
    if (!wants(4, "X Y DX DY")) return false;
    if (number(w[1], &l->at.x) && number(w[2], &l->at.y) && number(w[3], &l->delta.x) && number(w[4], &l->delta.y))
      return true;
    return *why = "bad scroll numbers", false;
  }
  *why = "unknown event '" + escaped(kind) + "'";
  return false;
}

}  // namespace

std::vector<std::string> words(std::string_view text) {
  // Any run of blanks separates words, so extra spaces and tabs do not matter.
  std::istringstream in{std::string(text)};
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool splitFrame(std::string_view text, uint64_t* frame, std::string_view* rest) {
  size_t i = 0;
  uint64_t v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i < 12) v = v * 10 + uint64_t(text[i++] - '0');
  // At most 12 digits are read, which cannot overflow 64 bits; a 13th is then neither blank nor
  // end and fails here. "120 tap Door" gives 120 and leaves " tap Door".
  if (i == 0 || (i < text.size() && text[i] != ' ' && text[i] != '\t')) return false;
  *frame = v;
  *rest = text.substr(i);
  return true;
}

bool parseScriptEvent(std::string_view text, ScriptLine* out, std::string* why) {
  std::vector<std::string> w = words(text);
  if (w.empty()) return *why = "no event after the frame number", false;
  return parseKind(w[0], w, out, why);
}

// Appends to out and stops at the first bad line, leaving the lines before it in place. Frames may
// repeat but not fall, so a player can go through the list once from front to back.
bool parseScript(std::string_view text, std::vector<ScriptLine>* out, std::string* error) {
  int number = 0;
  uint64_t last = 0;
  // The test is <= so that text without a closing newline, or an empty last line, ends cleanly:
  // the last end is the text's size, and start then goes one past it.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Lets files with Windows line endings through.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    // Blank lines and comments are skipped after being counted, so error messages match the line
    // numbers in an editor.
    if (first == std::string_view::npos || line[first] == '#') continue;
    ScriptLine l;
    std::string_view rest;
    std::string why;
    if (!splitFrame(line.substr(first), &l.frame, &rest))
      why = "expected a frame number first";
    else if (l.frame < last)
      why = "frame " + std::to_string(l.frame) + " comes after frame " + std::to_string(last);
    else
      parseScriptEvent(rest, &l, &why);
    // An empty reason is what marks success here, so each failing path in parseKind has to set
    // one.
    if (!why.empty()) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    last = l.frame;
    l.line = number;
    out->push_back(std::move(l));
  }
  return true;
}

// Word order must match what parseKind reads: a key has its phase before the name, a button after
// it. Key, axis and button must be real entries, as they index the name tables directly.
std::string formatScriptEvent(const ScriptLine& l) {
  using K = ScriptLine::Kind;
  switch (l.kind) {
    case K::Tap: return "tap " + l.name;
    case K::Drag:
      return "drag " + l.name + " " + fmt(l.delta.x) + " " + fmt(l.delta.y) + " " + std::to_string(l.frames);
    case K::Key: return std::string("key ") + phaseWord(l.phase) + " " + kKeyNames[size_t(l.key)];
    case K::Axis: return std::string("axis ") + kAxisNames[size_t(l.axis)] + " " + fmt(l.value);
    case K::Button: return std::string("button ") + kButtonNames[size_t(l.button)] + " " + phaseWord(l.phase);
    case K::Pause: return l.phase == ScriptLine::Phase::Down ? "pause on" : "pause off";
    case K::Touch:
      return std::string("touch ") + phaseWord(l.phase) + " " + std::to_string(l.id) + " " + fmt(l.at.x) + " " +
             fmt(l.at.y);
    case K::Scroll: return "scroll " + fmt(l.at.x) + " " + fmt(l.at.y) + " " + fmt(l.delta.x) + " " + fmt(l.delta.y);
  }
  return {};
}

}  // namespace eng
