#include "src/session.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/app/settings.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/screen.h"

namespace {

constexpr float kFrame = 1.0f / 60;

bool readWhole(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return true;
}

// The options a recording keeps, as "option" words, and their reading back.
std::vector<std::string> recordedOptions(const GameOptions& opt) {
  std::vector<std::string> out;
  if (opt.level > 0) out.push_back("level " + std::to_string(opt.level));
  if (opt.autopilot) out.push_back("autopilot");
  if (opt.campaign) out.push_back("campaign");
  // Settings shape the run too; secrets are never written to a file.
  for (const eng::SettingSpec& s : eng::Settings::get().all()) {
    const std::string& v = eng::Settings::get().value(s.key);
    if (!s.secret && v != s.defaultValue && v.find('\n') == std::string::npos) out.push_back("set " + s.key + "=" + v);
  }
  return out;
}

bool applyRecordedOption(const std::string& o, GameOptions& opt, std::string* why) {
  if (o == "autopilot") return opt.autopilot = true, true;
  if (o == "campaign") return opt.campaign = true, true;
  if (o.rfind("level ", 0) == 0) {
    int n = std::atoi(o.c_str() + 6);
    if (n < 1 || n > 20) return *why = "bad level in '" + o + "'", false;
    return opt.level = n, true;
  }
  if (o.rfind("set ", 0) == 0) return eng::Settings::get().setFromText(o.substr(4), why);
  return *why = "unknown option '" + o + "'", false;
}

}  // namespace

bool Session::open(GameOptions& opt, std::string* error) {
  std::string text;
  if (!opt.replayFile.empty()) {
    if (!readWhole(opt.replayFile, &text)) return *error = "cannot read the replay " + opt.replayFile, false;
    if (!readReplay(text, &replay_, error)) return *error = "replay " + opt.replayFile + ": " + *error, false;
    opt.level = 0;
    opt.autopilot = opt.campaign = false;
    for (const std::string& o : replay_.options)
      if (!applyRecordedOption(o, opt, error)) return *error = "replay " + opt.replayFile + ": " + *error, false;
    opt.frames = int(std::min<uint64_t>(replay_.frames, 100000000));
    opt.framesGiven = true;
    replaying_ = true;
    player_.emplace(replay_.input);
    return true;
  }
  if (!opt.scriptFile.empty()) {
    std::vector<eng::ScriptLine> lines;
    if (!readWhole(opt.scriptFile, &text)) return *error = "cannot read the script " + opt.scriptFile, false;
    if (!eng::parseScript(text, &lines, error)) return *error = "script " + opt.scriptFile + ": " + *error, false;
    player_.emplace(std::move(lines));
  }
  return true;
}

void Session::startRecording(const GameOptions& opt, const platform::PrefsValues& prefs, uint64_t seed) {
  recording_ = true;
  record_.seed = seed;
  record_.prefs = prefs;
  record_.options = recordedOptions(opt);
  if (player_) player_->delivered = [this](const eng::ScriptLine& l) { recordLine(l); };
}

void Session::recordLine(eng::ScriptLine l) {
  l.frame = frame_;
  record_.input.push_back(std::move(l));
}

void Session::recordControllerChanges() {
  // The controller has no events of its own in the game's input: what changed since last frame.
  eng::Input& in = eng::Input::get();
  for (size_t a = 0; a < axes_.size(); ++a)
    if (float v = in.padAxis(eng::PadAxis(a)); v != axes_[a]) {
      eng::ScriptLine l;
      l.kind = eng::ScriptLine::Kind::Axis;
      l.axis = eng::PadAxis(a);
      l.value = v;
      recordLine(l);
    }
  for (size_t b = 0; b < buttons_.size(); ++b)
    if (bool v = in.padButton(eng::PadButton(b)); v != buttons_[b]) {
      eng::ScriptLine l;
      l.kind = eng::ScriptLine::Kind::Button;
      l.phase = v ? eng::ScriptLine::Phase::Down : eng::ScriptLine::Phase::Up;
      l.button = eng::PadButton(b);
      recordLine(l);
    }
}

bool Session::before(uint64_t frame, float* seconds) {
  frame_ = frame;
  if (replaying_) {
    if (frame >= replay_.frames) return false;
    *seconds = kFrame;
    const auto& lengths = replay_.frameSeconds;
    while (nextLength_ < lengths.size() && lengths[nextLength_].first < frame) ++nextLength_;
    if (nextLength_ < lengths.size() && lengths[nextLength_].first == frame) *seconds = lengths[nextLength_].second;
    // The UI lays out and hit-tests on the recorded screen, whatever this window's size.
    for (const Replay::ScreenSize& z : replay_.screenSizes)
      if (z.frame == frame) eng::Screen::setSize(z.width, z.height);
  }
  if (recording_) {
    recordControllerChanges();
    // Kept as the world steps it: a frame of seconds (a loaded machine's first) is a third of one.
    *seconds = std::min(*seconds, eng::kMaxFrameSeconds);
    if (*seconds != kFrame) record_.frameSeconds.emplace_back(frame, *seconds);
    const auto& sizes = record_.screenSizes;
    int w = eng::Screen::width(), h = eng::Screen::height();
    if (sizes.empty() || sizes.back().width != w || sizes.back().height != h)
      record_.screenSizes.push_back({frame, w, h});
  }
  if (player_ && !player_->feed(frame, &error_)) return false;
  eng::Input& in = eng::Input::get();
  for (size_t a = 0; a < axes_.size(); ++a) axes_[a] = in.padAxis(eng::PadAxis(a));
  for (size_t b = 0; b < buttons_.size(); ++b) buttons_[b] = in.padButton(eng::PadButton(b));
  framesRun_ = frame + 1;
  return true;
}

void Session::liveEvent(const eng::InputEvent& e) {
  eng::ScriptLine l;
  // The window's events come before the frame they belong to is numbered.
  if (recording_ && eng::rawLineOf(e, &l)) {
    l.frame = framesRun_;
    record_.input.push_back(std::move(l));
  }
}

bool Session::finishRecording(const std::string& path, const std::vector<platform::HttpTapeEntry>& http,
                              const std::string& hash, std::string* error) {
  record_.http = http;
  record_.frames = framesRun_;
  record_.hash = hash;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << writeReplay(record_);
  if (out.flush()) return true;
  *error = "cannot write the recording " + path;
  return false;
}

std::string stateHash(eng::World& world, const platform::PrefsStore& prefs) {
  uint64_t h = fnv1a(world.activeScene() ? world.activeScene()->name() : "");
  world.forEachActiveObject([&](eng::GameObject& o) {
    if (!o.getComponent<eng::Rigidbody>()) return true;
    eng::Vec3 p = o.transform().position();
    eng::Quat q = o.transform().rotation();
    float pose[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    h = fnv1a(o.name(), h);
    h = fnv1a(std::string_view(reinterpret_cast<const char*>(pose), sizeof pose), h);
    return true;
  });
  for (const auto& [key, value] : prefs.entries()) h = fnv1a(value, fnv1a(key + "=", h));
  return hex16(h);
}
