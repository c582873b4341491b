// Input scripts: input from a text file, one event a line at a frame number, for testers and bug
// reports, and the input lines of a replay. A line is "FRAME WHAT ...":
//   tap NAME                      a tap on the UI object NAME, hit-tested like a finger's
//   drag NAME DX DY FRAMES        a finger down on NAME, moved DX DY canvas units over FRAMES frames
//   key down|up KEY               a key (Up, Down, Left, Right, W, A, S, D, Space, Escape, ...)
//   axis AXIS VALUE               a controller axis (LeftX, LeftY, RightX, RightY, TriggerLeft, ...)
//   button BUTTON down|up         a controller button (A, B, X, Y, Back, Start, ...)
//   pause on|off                  the window goes to the background and comes back
//   touch down|move|up ID X Y     a raw finger at screen pixels (what a replay records)
//   scroll X Y DX DY              a mouse wheel at screen pixels
// Blank lines and lines starting with # are skipped; frames never go backwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace eng {

struct ScriptLine {
  enum class Kind { Tap, Drag, Key, Axis, Button, Pause, Touch, Scroll };
  enum class Phase { Down, Move, Up };
  uint64_t frame = 0;
  Kind kind = Kind::Tap;
  int line = 0;               // in its file, from 1
  std::string name;           // tap, drag: the UI object
  Phase phase = Phase::Down;  // key, button, touch; pause: Down is on
  Key key = Key::Unknown;
  PadAxis axis = PadAxis::LeftX;
  PadButton button = PadButton::A;
  float value = 0;  // axis
  int id = 0;       // touch
  int frames = 0;   // drag
  Vec2 at, delta;   // touch, scroll: screen pixels; drag: canvas units
};

// The words of a line, split at spaces and tabs.
std::vector<std::string> words(std::string_view text);
// Parses one line's words after its frame number; false with `why` when they make no event.
bool parseScriptEvent(std::string_view words, ScriptLine* out, std::string* why);
// Reads the number at the start of a line and the rest of it. False when it is not a frame number.
bool splitFrame(std::string_view text, uint64_t* frame, std::string_view* rest);
// Parses a whole script; false with `error` ("line N: why") at the first bad line.
bool parseScript(std::string_view text, std::vector<ScriptLine>* out, std::string* error);
// One line in the script's own words (without its frame), which parseScriptEvent reads back.
std::string formatScriptEvent(const ScriptLine& l);

}  // namespace eng
