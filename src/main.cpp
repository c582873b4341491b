// Groundworks: the desktop entry point. Parses the command line and the settings, opens the
// preferences store and runs the game from the start scene.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/command_line.h"
#include "engine/app/headless.h"
#include "engine/app/settings.h"
#include "engine/app/window_app.h"
#include "engine/audio/audio.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/screenshot.h"
#include "src/game_options.h"
#include "src/level/campaign.h"
#include "src/level/level_table.h"
#include "src/platform/game_settings.h"
#include "src/platform/http_tape.h"
#include "src/platform/platform.h"
#include "src/platform/prefs_store.h"
#include "src/replay.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/app_icon.h"
#include "src/scenes/scenes.h"
#include "src/session.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "src/version.h"

namespace {

std::string settingsHelp() {
  std::string out = "\nSettings (--settings FILE with KEY=VALUE lines, or --set KEY=VALUE):\n";
  for (const eng::SettingSpec& s : eng::Settings::get().all()) {
    out += "  " + s.key + " = " + (s.secret ? "(secret, empty by default)" : "\"" + s.defaultValue + "\"") + "\n";
    out += "      " + s.help + (s.range ? " (" + eng::describeRange(*s.range) + ")" : "") + "\n";
  }
  return out;
}

// Reads --settings, then each --set over it; false after saying why on a bad file or pair.
bool applySettings(const GameOptions& opt) {
  eng::Settings& settings = eng::Settings::get();
  std::string error;
  if (!opt.settingsFile.empty() && !settings.loadFile(opt.settingsFile, &error)) {
    std::fprintf(stderr, "groundworks: %s\n", error.c_str());
    return false;
  }
  for (const std::string& s : opt.sets)
    if (!settings.setFromText(s, &error)) {
      std::fprintf(stderr, "groundworks: --set: %s\n", error.c_str());
      return false;
    }
  return true;
}

// Frames enough for the whole campaign: every level's limit twice over, and the screens between.
int campaignFrames() {
  int seconds = 0;
  for (const LevelRow& r : levelTable()) seconds += 2 * r.timeLimit + 30;
  return seconds * 60;
}

// The campaign's last lines: where it ended and how far the player got, as saved (the file on
// disk when there is one: progress only in memory is not the player's).
int reportCampaign(eng::World& world, const platform::FilePrefsStore* saved) {
  int unlocked = prefs().getInt(keys::TotalLevelsUnlocked);
  if (saved) {
    platform::MemoryPrefsStore disk(saved->onDisk());
    unlocked = disk.getInt(keys::TotalLevelsUnlocked);
  }
  std::printf("scene: %s\nTotalLevelsUnlocked: %d\n", world.activeScene()->name().c_str(), std::max(1, unlocked));
  std::fflush(stdout);
  if (!CampaignPilot::finished) std::fprintf(stderr, "groundworks: the campaign ran out of frames\n");
  return CampaignPilot::finished && !CampaignPilot::failed ? 0 : 1;
}

// Opens the first scene: the chosen level at once, or the start scene (the campaign's too).
void openFirstScene(eng::World& world, const GameOptions& opt) {
  startGame(world, opt.campaign ? 0 : opt.level, opt.autopilot);
  if (opt.campaign) eng::GameObject::create("CampaignPilot")->addComponent<CampaignPilot>();
}

// --frame-log of a headless run: each frame's start and length on the run's own clock, and the
// scene it begins in, as a windowed run writes them (where the start is wall-clock time).
class HeadlessFrameLog {
 public:
  explicit HeadlessFrameLog(const std::string& path) {
    if (!path.empty() && !(file_ = std::fopen(path.c_str(), "w")))
      std::fprintf(stderr, "groundworks: cannot write the frame log %s\n", path.c_str());
  }
  ~HeadlessFrameLog() {
    if (file_) std::fclose(file_);
  }
  HeadlessFrameLog(const HeadlessFrameLog&) = delete;
  HeadlessFrameLog& operator=(const HeadlessFrameLog&) = delete;

  void write(float seconds, const std::string& scene) {
    if (file_) std::fprintf(file_, "%.1f %.2f %s\n", clock_ * 1000, seconds * 1000.0, scene.c_str());
    clock_ += seconds;
  }

 private:
  std::FILE* file_ = nullptr;
  double clock_ = 0;
};

// --sound-out of a headless run: after each frame, that frame's length of what the game mixes.
class HeadlessSound {
 public:
  explicit HeadlessSound(const std::string& path) {
    if (path.empty()) return;
    wav_ = std::make_unique<eng::WavWriter>(path, eng::Audio::sampleRate());
    if (!wav_->ok()) std::fprintf(stderr, "groundworks: cannot write the sound to %s\n", path.c_str());
  }
  ~HeadlessSound() {
    if (wav_ && !wav_->ok()) std::fprintf(stderr, "groundworks: the sound file is incomplete\n");
  }
  HeadlessSound(const HeadlessSound&) = delete;
  HeadlessSound& operator=(const HeadlessSound&) = delete;

  // Mixes `seconds` of the game's sound as it stands into the file.
  void mix(float seconds) {
    if (!wav_) return;
    due_ += double(seconds) * eng::Audio::sampleRate();
    int frames = int(due_);
    due_ -= frames;
    buffer_.resize(size_t(frames) * 2);
    eng::Audio::listen(buffer_.data(), frames);
    wav_->write(buffer_.data(), frames);
  }

 private:
  std::unique_ptr<eng::WavWriter> wav_;
  std::vector<float> buffer_;
  double due_ = 0;  // frames of sound owed, below one
};

// Runs the frames, headless or in a window, with the session's input; the runner's status.
int runFrames(eng::World& world, const GameOptions& opt, Session& session) {
  auto before = [&](uint64_t frame, float* seconds) {
    return session.before(frame, seconds) && !(opt.campaign && CampaignPilot::finished);
  };
  if (opt.headless) {
    int frames = opt.campaign && !opt.framesGiven ? campaignFrames() : opt.frames;
    HeadlessFrameLog frameLog(opt.frameLog);
    HeadlessSound sound(opt.soundOut);
    float lastFrame = 0;  // the sound of a frame is mixed once it has run
    eng::runHeadless(
        world, frames, 1.0f / 60, [] { return platform::http().busy(); },
        [&](uint64_t frame, float* seconds) {
          bool go = before(frame, seconds);
          frameLog.write(*seconds, world.activeScene()->name());
          sound.mix(lastFrame);
          lastFrame = go ? *seconds : 0;
          return go;
        });
    sound.mix(lastFrame);
    return 0;
  }
  eng::WindowOptions window;
  window.fullscreen = opt.fullscreen;
  window.screenshotPath = opt.screenshot;
  window.screenshotAtSeconds = opt.screenshotAt;
  window.iconSize = 64;
  window.iconRgba = kit::paintAppIcon(window.iconSize);
  window.frameLogPath = opt.frameLog;
  window.beforeFrame = before;
  window.liveInput = !session.replaying();
  window.liveEvent = [&](const eng::InputEvent& e) { session.liveEvent(e); };
  return eng::runWindowed(world, window);
}

// The lines after the run: the scene, the campaign's end, the state's hash of a recorded or
// replayed run (a replay that ends elsewhere than its recording is an error).
int report(eng::World& world, const GameOptions& opt, Session& session, const platform::HttpRecorder* tape,
           platform::FilePrefsStore* saved, int status) {
  if (!session.error().empty()) {
    std::fprintf(stderr, "groundworks: %s %s: %s\n", session.replaying() ? "replay" : "script",
                 session.replaying() ? opt.replayFile.c_str() : opt.scriptFile.c_str(), session.error().c_str());
    status = 1;
  }
  if (opt.campaign) {
    if (saved) saved->flush();  // a last try before the report of what is saved
    status = std::max(status, reportCampaign(world, saved));
  } else if (opt.headless)
    std::printf("scene: %s\n", world.activeScene()->name().c_str());
  if (session.recording() || session.replaying()) {
    std::string hash = stateHash(world, prefs());
    std::printf("state hash: %s\n", hash.c_str());
    std::string error;
    if (session.recording() &&
        !session.finishRecording(opt.recordFile, tape ? tape->tape() : std::vector<platform::HttpTapeEntry>{}, hash,
                                 &error))
      std::fprintf(stderr, "groundworks: %s\n", error.c_str()), status = 1;
    if (session.replaying() && hash != session.replay().hash)
      std::fprintf(stderr, "groundworks: the replay ended in another state than its recording (%s)\n",
                   session.replay().hash.c_str()),
          status = 1;
  }
  std::fflush(stdout);
  return status;
}

// Plays from the start scene, or from the chosen level, until the window closes or the headless
// frames are run; returns the exit status. The world ends before the store it writes to.
int play(const GameOptions& opt, Session& session, const platform::HttpRecorder* tape,
         platform::FilePrefsStore* saved) {
  eng::World world;
  openFirstScene(world, opt);
  int status = runFrames(world, opt, session);
  return report(world, opt, session, tape, saved, status);
}

// A run whose progress is not all on disk says so and fails; the file keeps what it held.
int checkSaved(platform::FilePrefsStore& store, int status) {
  if (store.flush()) return status;
  std::fprintf(stderr,
               "groundworks: progress could not be saved to %s (%s); the file still holds what was saved "
               "before\n",
               store.file().c_str(), store.saveFailure().c_str());
  return std::max(status, 1);
}

// A recorded run played back: the preferences it started from in memory (nothing is written to
// the player's), its seed, its network answers and its input. A replay file may come from anyone:
// its links are only logged and its mails never sent.
int replay(const GameOptions& opt, Session& session) {
  const Replay& r = session.replay();
  platform::MemoryPrefsStore store(r.prefs);
  setPrefs(&store);
  platform::MemoryNotifications notifications;
  platform::HttpPlayer http(r.http, [&] { return session.frame(); });
  platform::LoggingUrlOpener links;
  platform::UnsentMailer mail;
  platform::install({.http = &http, .mailer = &mail, .urlOpener = &links, .notifications = &notifications});
  platform::device().seed(r.seed);
  int status = play(opt, session, nullptr, nullptr);
  setPrefs(nullptr);
  platform::install({});
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // The texture and glyph workers are short threads of their own: without a bound each may get
  // a malloc arena of its own, whose pages stay resident after the pixels are uploaded and freed
  // (about 3 MB over a level). The main thread keeps its arena, the others share one.
  mallopt(M_ARENA_MAX, 2);
  declareGameSettings();
  useLevels(allLevels());
  GameOptions opt;
  eng::CommandLine cl("groundworks", "A construction-vehicle game: drive, park, build the road.");
  declareOptions(cl, opt);
  std::string error;
  if (!cl.parse(argc, argv, &error)) {
    std::fprintf(stderr, "groundworks: %s\n", error.c_str());
    return 2;
  }
  if (opt.help) {
    std::printf("%s%s", cl.help().c_str(), settingsHelp().c_str());
    return 0;
  }
  if (opt.version) {
    std::printf("groundworks %.*s\nCopyright (c) 2026 The Groundworks developers\nMIT License: see the LICENSE file.\n",
                int(kGameVersion.size()), kGameVersion.data());
    return 0;
  }
  if (!opt.iconFile.empty())
    return eng::writePng(opt.iconFile, kit::paintAppIcon(opt.iconSize), opt.iconSize, opt.iconSize, 4) ? 0 : 1;
  if (!applySettings(opt)) return 2;

  if (!opt.soundOut.empty() && !opt.headless) {
    std::fprintf(stderr, "groundworks: --sound-out writes a headless run's sound: give --headless too\n");
    return 2;
  }
  Session session;
  if (!opt.replayFile.empty() && !(opt.recordFile.empty() && opt.scriptFile.empty())) {
    std::fprintf(stderr, "groundworks: --replay plays a recording alone: no --record or --script with it\n");
    return 2;
  }
  if (!session.open(opt, &error)) {
    std::fprintf(stderr, "groundworks: %s\n", error.c_str());
    return 2;
  }
  if (session.replaying()) return replay(opt, session);

  std::string folder = opt.prefsDir.empty() ? platform::defaultPrefsFolder() : opt.prefsDir;
  platform::FilePrefsStore store(folder);
  setPrefs(&store);
  if (opt.printPrefs) {
    for (auto& [key, value] : platform::prefsEntries(store.onDisk()))
      std::printf("%s=%s\n", key.c_str(), value.c_str());
    return checkSaved(store, 0);
  }

  platform::FileNotifications notifications(folder);
  // Owned here, so that the mails still on their way when the game ends are waited for (each up
  // to its time-out) before main returns and the TLS library is shut down under them.
  platform::SmtpMailer mailer;
  // A recorded run's network goes through the recorder; any other run's is the platform's own.
  std::unique_ptr<platform::CurlHttp> curl;
  std::unique_ptr<platform::HttpRecorder> tape;
  if (!opt.recordFile.empty()) {
    curl = std::make_unique<platform::CurlHttp>();
    tape = std::make_unique<platform::HttpRecorder>(*curl, [&] { return session.frame(); });
  }
  platform::install({.http = tape.get(), .mailer = &mailer, .notifications = &notifications});
  notifications.takeDue(platform::device().now());  // the ones that fell due while away
  if (tape) {
    uint64_t seed = std::random_device{}() * 4294967296ull + std::random_device{}();
    platform::device().seed(seed);
    session.startRecording(opt, store.snapshot(), seed);
  }
  int status = play(opt, session, tape.get(), &store);
  setPrefs(nullptr);
  platform::install({});
  return checkSaved(store, status);
}
