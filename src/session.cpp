#include "src/session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/screen.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The whole of a regular file, or why not: a folder or a device is no script or replay.
std::string readWhole(const std::string& path, std::string* out) {
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return "not a regular file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be read";
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return {};
}

// The settings a recording keeps and a replay may set: those that shape what the game itself does
// and shows. Never a program, an account, a certificate or a link to open: a replay file may come
// from anyone, and its check line is no signature.
constexpr std::string_view kReplayedSettings[] = {
    // The quality.
    "render.quality",
    "render.scale",
    // When the game asks for its configuration (the tape answers).
    "remote.game_url",
    "remote.common_url",
    "http.timeout_s",
    // The stand-in adverts.
    "ads.fail_loads",
    "ads.video_seconds",
    "ads.interstitial_unit",
    "ads.banner_unit",
    "ads.test_interstitial_unit",
    "ads.test_banner_unit",
    "ads.video_game_id",
    // The offers.
    "android.installed_packages",
    "gift.package_id",
    "gift.app_name",
};

bool replayed(std::string_view key) {
  return std::find(std::begin(kReplayedSettings), std::end(kReplayedSettings), key) != std::end(kReplayedSettings);
}

// The options a recording keeps, as "option" words, and their reading back.
std::vector<std::string> recordedOptions(const GameOptions& opt) {
  std::vector<std::string> out;
  if (opt.level > 0) out.push_back("level " + std::to_string(opt.level));
  if (opt.autopilot) out.push_back("autopilot");
  if (opt.campaign) out.push_back("campaign");
  for (const eng::SettingSpec& s : eng::Settings::get().all()) {
    const std::string& v = eng::Settings::get().value(s.key);
    if (replayed(s.key) && v != s.defaultValue && v.find('\n') == std::string::npos)
      out.push_back("set " + s.key + "=" + v);
  }
  return out;
}

bool applyRecordedOption(const std::string& o, GameOptions& opt, std::string* why) {
  if (o == "autopilot") return opt.autopilot = true, true;
  if (o == "campaign") return opt.campaign = true, true;
  if (o.rfind("level ", 0) == 0) {
    int n = std::atoi(o.c_str() + 6);
    if (n < 1 || n > 20) return *why = "bad level in '" + eng::escaped(o) + "'", false;
    return opt.level = n, true;
  }
  if (o.rfind("set ", 0) == 0) {
    std::string_view pair = std::string_view(o).substr(4);
    std::string key(pair.substr(0, pair.find('=')));
    if (!replayed(key)) return *why = "'option " + eng::escaped(o) + "': not a setting a replay may set", false;
    return eng::Settings::get().setFromText(pair, why);
  }
  return *why = "unknown option '" + eng::escaped(o) + "'", false;
}

}  // namespace

bool Session::open(GameOptions& opt, std::string* error) {
  std::string text;
  if (!opt.replayFile.empty()) {
    if (std::string why = readWhole(opt.replayFile, &text); !why.empty())
      return *error = "replay " + eng::escaped(opt.replayFile) + ": " + why, false;
    if (!readReplay(text, &replay_, error)) return *error = "replay " + opt.replayFile + ": " + *error, false;
    opt.level = 0;
    opt.autopilot = opt.campaign = false;
    for (size_t i = 0; i < replay_.options.size(); ++i)
      if (!applyRecordedOption(replay_.options[i], opt, error))
        return *error = "replay " + eng::escaped(opt.replayFile) + ": line " + std::to_string(replay_.optionLines[i]) +
                        ": " + *error,
               false;
    opt.frames = int(std::min<uint64_t>(replay_.frames, 100000000));
    opt.framesGiven = true;
    replaying_ = true;
    player_.emplace(replay_.input);
    return true;
  }
  if (!opt.scriptFile.empty()) {
    std::vector<eng::ScriptLine> lines;
    if (std::string why = readWhole(opt.scriptFile, &text); !why.empty())
      return *error = "script " + eng::escaped(opt.scriptFile) + ": " + why, false;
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
  // Script lines are recorded as the player delivers them. The callback holds this, so the session
  // must stay at the same address while the player can call it.
  if (player_) player_->delivered = [this](const eng::ScriptLine& l) { recordLine(l); };
}

void Session::recordLine(eng::ScriptLine l) {
  l.frame = frame_;
  record_.input.push_back(std::move(l));
}

void Session::recordControllerChanges() {
  // The controller has no events of its own in the game's input: what changed since last frame.
  eng::Input& in = eng::Input::get();
  // Compared with the values before() saved after the previous feed. Both arrays start at zero, so
  // a stick already held at 0.4 on the first frame is recorded as a change.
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
    // The UI lays out and hit-tests on the recorded screen, whatever this window's size. The
    // sizes come in frame order: each frame looks only at the ones that are due.
    const auto& sizes = replay_.screenSizes;
    for (; nextSize_ < sizes.size() && sizes[nextSize_].frame <= frame; ++nextSize_)
      if (sizes[nextSize_].frame == frame) eng::Screen::setSize(sizes[nextSize_].width, sizes[nextSize_].height);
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
    // After frame 4 has begun, framesRun_ is 5 while frame_ is still 4, so an event arriving
    // before the next frame is stamped 5. Before the first frame it is 0.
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
  // A file that could not be opened also fails here, so this one check covers opening and writing.
  if (out.flush()) return true;
  *error = "cannot write the recording " + path;
  return false;
}

std::string stateHash(eng::World& world, const platform::PrefsStore& prefs) {
  // Each step continues from the previous hash, so the order of objects and preferences counts as
  // well as their content.
  uint64_t h = fnv1a(world.activeScene() ? world.activeScene()->name() : "");
  world.forEachActiveObject([&](eng::GameObject& o) {
    if (!o.getComponent<eng::Rigidbody>()) return true;
    eng::Vec3 p = o.transform().position();
    eng::Quat q = o.transform().rotation();
    float pose[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    h = fnv1a(o.name(), h);
    // The raw bytes of the seven floats are hashed, with no tolerance: a difference in the last
    // bit of a position gives another hash.
    h = fnv1a(std::string_view(reinterpret_cast<const char*>(pose), sizeof pose), h);
    return true;
  });
  // The "=" keeps key and value apart, so "ab" with "c" and "a" with "bc" feed in different text.
  for (const auto& [key, value] : prefs.entries()) h = fnv1a(value, fnv1a(key + "=", h));
  return hex16(h);
}
