// What a run feeds the game besides the window's own input, and what it keeps of it: an input
// script (--script), a recording (--record) or a replay (--replay). The runners call before()
// ahead of every frame; the entry point reads and writes the files.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/input_script.h"
#include "src/game_options.h"
#include "src/replay.h"

namespace eng {
class World;
struct InputEvent;
}  // namespace eng

class Session {
 public:
  // Reads the script or replay that the options name, and lets a replay set the options it was
  // recorded with. False with `error` when a file is missing or refused.
  bool open(GameOptions& opt, std::string* error);
  bool replaying() const { return replaying_; }
  bool recording() const { return recording_; }
  // The replay read by open().
  const Replay& replay() const { return replay_; }

  // Starts the recording of a run that begins with these stored preferences and this seed.
  void startRecording(const GameOptions& opt, const platform::PrefsValues& prefs, uint64_t seed);
  // The number of the frame in progress (or the next one between frames).
  uint64_t frame() const { return frame_; }
  // Before frame `frame`: the frame's input and length; false ends the run (a replay's last
  // frame is done, or a script's tap could not be made: error() says which line).
  bool before(uint64_t frame, float* seconds);
  // A window's input event on its way to the game (recorded).
  void liveEvent(const eng::InputEvent& e);
  const std::string& error() const { return error_; }

  // Writes the recording, its network tape and the final state's hash to the --record file.
  bool finishRecording(const std::string& path, const std::vector<platform::HttpTapeEntry>& http,
                       const std::string& hash, std::string* error);

 private:
  void recordLine(eng::ScriptLine l);
  void recordControllerChanges();

  std::optional<eng::ScriptPlayer> player_;
  Replay replay_, record_;
  bool replaying_ = false, recording_ = false;
  uint64_t frame_ = 0, framesRun_ = 0;
  size_t nextLength_ = 0, nextSize_ = 0;
  std::string error_;
  std::array<float, size_t(eng::PadAxis::Count)> axes_{};
  std::array<bool, size_t(eng::PadButton::Count)> buttons_{};
};

// The state a run ended in: the open scene, every active rigid body's pose and every stored
// preference, hashed; 16 hex digits.
std::string stateHash(eng::World& world, const platform::PrefsStore& prefs);
