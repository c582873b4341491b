/*
 * Turns a Replay into text and back. writeReplay lays down the header, seed, options, preferences,
 * the frame lines in frame order, the totals, and last a hash of all the text before it.
 * readReplay tests size, header, version and that hash before it parses a line, then passes the
 * body line by line to readLine, which tries readFrameExtra before the input script parser.
 * Results gather in a local Replay, so the caller's is replaced only when the whole text was
 * accepted. Writer and reader must agree word for word, so change them together.
 */
#include "src/replay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "src/version.h"

// The product wraps at 64 bits, as FNV needs. Bytes are taken unsigned so that values over 127 do
// not spread ones into the high bits. Passing an earlier result as `h` continues it: "b" from the
// hash of "a" equals the hash of "ab".
uint64_t fnv1a(std::string_view bytes, uint64_t h) {
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Padded to a fixed width, so 255 gives 00000000000000ff; the check is compared as text, so
// padding and letter case count.
std::string hex16(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

namespace {

constexpr std::string_view kMagic = "groundworks-replay";
constexpr int kFormat = 1;
// 67,108,864 bytes, tested before anything is hashed or parsed.
constexpr size_t kMaxReplayBytes = 64u << 20;
// Frames after the last event a replay may still claim: over nine hours of 1/60 s frames, more
// than any headless run of the whole campaign.
constexpr uint64_t kMaxQuietFrames = 2000000;

std::string toHex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2 + 1);
  for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
  // Without the dash an empty value would leave its line one word short, and the reader counts
  // words.
  return out.empty() ? "-" : out;  // a word, even for nothing
}

// Takes only what toHex writes: pairs of lower-case digits, or the dash. "4a" gives 4 * 16 + 10 =
// 74. After a failure `out` may hold the bytes decoded so far.
bool fromHex(std::string_view text, std::string* out) {
  out->clear();
  if (text == "-") return true;
  if (text.size() % 2) return false;
  auto nibble = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    *out += char(hi * 16 + lo);
  }
  return true;
}

bool toU64(const std::string& w, uint64_t* out) {
  // The digit test comes first because strtoull would accept a sign and wrap "-1" to a huge
  // number. Twenty digits is the length of the largest 64-bit value.
  if (w.empty() || w.size() > 20 || w.find_first_not_of("0123456789") != std::string::npos) return false;
  *out = std::strtoull(w.c_str(), nullptr, 10);
  return true;
}

bool toLong(const std::string& w, long lo, long hi, long* out) {
  char* end = nullptr;
  long v = std::strtol(w.c_str(), &end, 10);
  // An empty word needs its own test: strtol stops at its terminator, which looks like a complete
  // read. `out` is left alone on failure.
  if (w.empty() || *end || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Every line of a frame, by frame: the frames' lengths, the input, then the network's answers.
std::string frameLines(const Replay& r) {
  struct Line {
    uint64_t frame;
    // Rank within a frame: 0 for lengths and sizes, 1 for input, 2 for network answers.
    int order;
    std::string text;
  };
  std::vector<Line> lines;
  char buf[64];
  for (const Replay::ScreenSize& z : r.screenSizes)
    lines.push_back({z.frame, 0, "screen " + std::to_string(z.width) + " " + std::to_string(z.height)});
  for (auto& [frame, s] : r.frameSeconds) {
    // %a writes the float in hexadecimal, so strtod gives back exactly the same value; rounded
    // decimals could make a replay drift.
    std::snprintf(buf, sizeof buf, "dt %a", double(s));
    lines.push_back({frame, 0, buf});
  }
  for (const eng::ScriptLine& l : r.input) lines.push_back({l.frame, 1, eng::formatScriptEvent(l)});
  for (const platform::HttpTapeEntry& e : r.http)
    lines.push_back({e.frame, 2,
                     e.failed
                         ? "http-fail " + std::to_string(e.request) + " " + toHex(e.body)
                         : "http " + std::to_string(e.request) + " " + std::to_string(e.status) + " " + toHex(e.body)});
  // The lists are joined one after another, but readLine refuses frames that go backwards, so they
  // must be merged by frame. The sort is stable to keep two events of the same frame and rank in
  // their recorded order.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
  });
  std::string out;
  for (const Line& l : lines) out += std::to_string(l.frame) + " " + l.text + "\n";
  return out;
}

// A frame's line other than input: a length or a network answer. False when it is neither.
bool readFrameExtra(uint64_t frame, const std::vector<std::string>& w, Replay* r, std::string* why) {
  // True means the line was recognised, even if it is bad; the caller has to look at `why` as
  // well.
  if (w[0] == "dt") {
    char* end = nullptr;
    double s = w.size() == 2 ? std::strtod(w[1].c_str(), &end) : 0;
    float seconds = float(s);
    // The word count is tested first because `end` is still null when it is wrong. Writing the
    // range as a negated "inside" also refuses NaN.
    if (w.size() != 2 || *end || !(seconds > 0 && seconds <= 1)) return *why = "bad frame length", true;
    r->frameSeconds.emplace_back(frame, seconds);
    return true;
  }
  if (w[0] == "screen") {
    long width = 0, height = 0;
    if (w.size() != 3 || !toLong(w[1], 1, 16384, &width) || !toLong(w[2], 1, 16384, &height))
      return *why = "bad screen size", true;
    r->screenSizes.push_back({frame, int(width), int(height)});
    return true;
  }
  if (w[0] != "http" && w[0] != "http-fail") return false;
  platform::HttpTapeEntry e;
  e.frame = frame;
  e.failed = w[0] == "http-fail";
  long request = 0;
  // A failure has no status word, so the body is the last word in both forms: "http 7 200 4f4b"
  // has four words and reads as request 7, status 200, body "OK".
  size_t n = e.failed ? 3 : 4;
  bool ok = w.size() == n && toLong(w[1], 0, 1000000, &request) && fromHex(w[n - 1], &e.body) &&
            (e.failed || toLong(w[2], 0, 999, &e.status));
  if (!ok) return *why = "bad network answer", true;
  e.request = int(request);
  r->http.push_back(std::move(e));
  return true;
}

// One line of the file after its first; `why` set when it does not read. `lastFrame` is the
// frame of the latest frame line so far: they come in frame order.
void readLine(std::string_view line, int lineNumber, Replay* r, uint64_t* lastFrame, std::string* why) {
  uint64_t frame = 0;
  std::string_view rest;
  if (eng::splitFrame(line, &frame, &rest)) {
    std::vector<std::string> w = eng::words(rest);
    if (w.empty()) return void(*why = "nothing after the frame number");
    // Equal frames pass, since one frame may have several lines.
    if (frame < *lastFrame) return void(*why = "frames go backwards");
    *lastFrame = frame;
    if (readFrameExtra(frame, w, r, why)) return;
    eng::ScriptLine l;
    l.frame = frame;
    if (eng::parseScriptEvent(rest, &l, why)) r->input.push_back(std::move(l));
    return;
  }
  std::vector<std::string> w = eng::words(line);
  if (w.empty()) return;
  // A known word with a bad value does not return here; it falls through to the "unknown line"
  // message at the end.
  if (w[0] == "seed" && w.size() == 2 && toU64(w[1], &r->seed)) return;
  if (w[0] == "option" && w.size() >= 2) {
    // Skips the seven characters of "option " and keeps the rest as it stands, spaces included:
    // "option level 10" gives "level 10".
    r->options.push_back(std::string(line.substr(7)));
    return r->optionLines.push_back(lineNumber);
  }
  if (w[0] == "frames" && w.size() == 2 && toU64(w[1], &r->frames)) return;
  // An empty hash is written as the bare word, so one word alone is valid.
  if (w[0] == "hash" && w.size() <= 2) return void(r->hash = w.size() == 2 ? w[1] : "");
  std::string key, value;
  long number = 0;
  if (w[0] == "pref" && w.size() == 4 && fromHex(w[2], &key)) {
    if (w[1] == "i" && toLong(w[3], INT32_MIN, INT32_MAX, &number)) return void(r->prefs[key] = int32_t(number));
    if (w[1] == "t" && fromHex(w[3], &value)) return void(r->prefs[key] = value);
  }
  *why = "unknown line '" + eng::escaped(line.substr(0, 40)) + "'";
}

}  // namespace

// The header carries this build's version, whatever `r.version` holds. Options go in raw and must
// each fit on one line; preference keys and texts are hex, so they may contain spaces or line
// breaks.
std::string writeReplay(const Replay& r) {
  std::string out = std::string(kMagic) + " " + std::to_string(kFormat) + " " + std::string(kGameVersion) + "\n";
  out += "seed " + std::to_string(r.seed) + "\n";
  for (const std::string& o : r.options) out += "option " + o + "\n";
  for (const auto& [key, value] : r.prefs) {
    if (const int32_t* i = std::get_if<int32_t>(&value))
      out += "pref i " + toHex(key) + " " + std::to_string(*i) + "\n";
    else
      out += "pref t " + toHex(key) + " " + toHex(std::get<std::string>(value)) + "\n";
  }
  out += frameLines(r);
  out += "frames " + std::to_string(r.frames) + "\n";
  out += "hash " + r.hash + "\n";
  // The hash covers the line break before the check line too, the same bytes readReplay hashes.
  return out + "check " + hex16(fnv1a(out)) + "\n";
}

bool readReplay(std::string_view text, Replay* out, std::string* error) {
  std::string head = std::string(kMagic) + " ";
  if (text.size() > kMaxReplayBytes || text.substr(0, head.size()) != head)
    return *error = "not a replay file of this game", false;
  size_t eol = text.find('\n');
  std::vector<std::string> first = eng::words(text.substr(0, eol));
  std::string mine = std::to_string(kFormat) + " " + std::string(kGameVersion);
  if (first.size() != 3 || first[1] + " " + first[2] != mine)
    return *error = "recorded by another version of the game (" + (first.size() == 3 ? first[2] : std::string("?")) +
                    "; this is " + std::string(kGameVersion) + "): not played",
           false;
  // Searches from the end, so an earlier "check " inside an option is not mistaken for the check
  // line.
  size_t checkAt = text.rfind("check ", text.size() >= 2 ? text.size() - 2 : 0);
  if (checkAt == std::string_view::npos || (checkAt > 0 && text[checkAt - 1] != '\n') ||
      eng::words(text.substr(checkAt)) != std::vector<std::string>{"check", hex16(fnv1a(text.substr(0, checkAt)))})
    return *error = "changed since it was recorded (its check line does not match): not played", false;
  Replay r;
  r.version = first[2];
  // `eol` is a real position here: the check line was found right after a line break, so the
  // header has one. With nothing between them the body is empty.
  std::string_view body = text.substr(eol + 1, checkAt - eol - 1);
  int number = 1;
  uint64_t lastFrame = 0;
  for (size_t start = 0; start < body.size();) {
    size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    std::string why;
    ++number;
    readLine(body.substr(start, end - start), number, &r, &lastFrame, &why);
    if (!why.empty()) return *error = "line " + std::to_string(number) + ": " + why, false;
    start = end + 1;
  }
  // A run records something every frame in a window and runs to its --frames headless; frames
  // far beyond the last event are no run the game made.
  if (r.frames > lastFrame && r.frames - lastFrame > kMaxQuietFrames)
    return *error = "claims " + std::to_string(r.frames) + " frames, far beyond its last event (frame " +
                    std::to_string(lastFrame) + "): not played",
           false;
  *out = std::move(r);
  return true;
}
