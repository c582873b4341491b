/*
 * Turns parsed script lines into live input, and window events back into such lines.
 * ScriptPlayer::feed first moves the drags under way, then starts each line whose frame has come;
 * taps and drags are hit-tested by name and become touches, other kinds pass unchanged. Both paths
 * end in deliver, which applies the raw line before showing it to `delivered`, so that observer
 * sees touches and not the tap or drag behind them.
 */
#include "engine/app/input_script.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tap.h"

namespace eng {

void applyRawInput(const ScriptLine& l) {
  using K = ScriptLine::Kind;
  using T = InputEvent::Type;
  using P = ScriptLine::Phase;
  Input& in = Input::get();
  World& world = World::current();
  bool down = l.phase == P::Down;
  switch (l.kind) {
    case K::Key:
      in.setKey(l.key, down);
      world.pushInputEvent({down ? T::KeyDown : T::KeyUp, int(l.key), 0, {}, {}, {}});
      break;
    case K::Axis: in.setPadAxis(l.axis, l.value); break;
    case K::Button: in.setPadButton(l.button, down); break;
    case K::Pause: world.setSuspended(down); break;
    case K::Touch:
      ui::dragStep(l.id,
                   l.phase == P::Down ? ui::DragStep::Begin
                   : l.phase == P::Up ? ui::DragStep::End
                                      : ui::DragStep::Move,
                   l.at);
      break;
    case K::Scroll: world.pushInputEvent({T::Scroll, 0, 0, l.at, l.delta, {}}); break;
    case K::Tap:
    case K::Drag: break;  // made of touches by the player
  }
}

// Fills just the fields the event's kind uses; the rest of *out, its frame among them, is left to
// the caller.
bool rawLineOf(const InputEvent& e, ScriptLine* out) {
  using T = InputEvent::Type;
  using P = ScriptLine::Phase;
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
      out->kind = ScriptLine::Kind::Key;
      out->key = Key(e.key);
      out->phase = e.type == T::KeyDown ? P::Down : P::Up;
      return true;
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp:
      out->kind = ScriptLine::Kind::Touch;
      out->phase = e.type == T::PointerDown ? P::Down : e.type == T::PointerUp ? P::Up : P::Move;
      out->id = e.pointer;
      out->at = e.position;
      return true;
    case T::Scroll:
      out->kind = ScriptLine::Kind::Scroll;
      out->at = e.position;
      out->delta = e.delta;
      return true;
    default: return false;
  }
}

void ScriptPlayer::deliver(const ScriptLine& l) {
  applyRawInput(l);
  if (delivered) delivered(l);
}

bool ScriptPlayer::start(const ScriptLine& l, uint64_t frame, std::string* error) {
  using K = ScriptLine::Kind;
  if (l.kind != K::Tap && l.kind != K::Drag) {
    deliver(l);
    return true;
  }
  Vec2 at;
  std::string why;
  if (!ui::tapPoint(l.name, &at, &why)) {
    *error = "line " + std::to_string(l.line) + ": " + why;
    return false;
  }
  ScriptLine touch;
  touch.kind = K::Touch;
  // A new id for each tap or drag keeps drags that overlap apart as separate fingers.
  touch.id = nextTouch_++;
  touch.at = at;
  deliver(touch);
  if (l.kind == K::Tap) {
    touch.phase = ScriptLine::Phase::Up;
    deliver(touch);
    return true;
  }
  drags_.push_back({touch.id, at, at + l.delta * ui::canvasScale(), frame, frame + uint64_t(l.frames)});
  return true;
}

void ScriptPlayer::stepDrags(uint64_t frame) {
  for (auto it = drags_.begin(); it != drags_.end();) {
    // The parser demands at least one frame, so a parsed drag does not divide by zero. A 4-frame
    // drag begun at frame 10 is a quarter of the way at frame 11 and lifts at frame 14, where t is
    // 1.
    float t = float(frame - it->start) / float(it->end - it->start);
    ScriptLine l;
    l.kind = ScriptLine::Kind::Touch;
    l.id = it->id;
    l.at = it->from + (it->to - it->from) * t;
    l.phase = frame >= it->end ? ScriptLine::Phase::Up : ScriptLine::Phase::Move;
    deliver(l);
    it = frame >= it->end ? drags_.erase(it) : it + 1;
  }
}

bool ScriptPlayer::feed(uint64_t frame, std::string* error) {
  // Drags step before new lines start, so a drag that sends its Down on this frame first moves on
  // a later one.
  stepDrags(frame);
  for (; next_ < lines_.size() && lines_[next_].frame <= frame; ++next_)
    if (!start(lines_[next_], frame, error)) return false;
  return true;
}

}  // namespace eng
