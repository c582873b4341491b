// Input scripts played into the game: taps and drags hit-tested like a finger's, keys, the
// controller and pauses, frame by frame (the lines' words are in script_text.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/script_text.h"
#include "engine/core/world.h"

namespace eng {

// Plays parsed lines into the input frame by frame, the way the window's events would come.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
  // Sees every raw event the player delivers (taps and drags as touches): the recorder's tap.
  std::function<void(const ScriptLine&)> delivered;

  // Feeds the lines of `frame`; false with `error` ("line N: ...") when a tap cannot be made.
  bool feed(uint64_t frame, std::string* error);
  // Whether every line has been played and every drag has ended.
  bool done() const { return next_ >= lines_.size() && drags_.empty(); }

 private:
  struct Drag {
    int id;
    Vec2 from, to;  // screen pixels
    uint64_t start, end;
  };
  bool start(const ScriptLine& l, uint64_t frame, std::string* error);
  void stepDrags(uint64_t frame);
  void deliver(const ScriptLine& l);

  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  std::vector<Drag> drags_;
  int nextTouch_ = 100;  // scripted fingers take ids clear of the window's
};

// Delivers a raw line (key, axis, button, touch, scroll, pause) to the input and the world.
void applyRawInput(const ScriptLine& l);
// The raw line of a window's input event (key, pointer, scroll); false for the others.
bool rawLineOf(const InputEvent& e, ScriptLine* out);

}  // namespace eng
