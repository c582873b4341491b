/*
 * Translates SDL events into the shared Input state that game code polls and into InputEvents
 * appended to the caller's list. handle picks a handler by event type; controller events change
 * only the state, while text and wheel events only reach the list. Pointer positions pass through
 * fromWindow or fromFinger, so setWindowSize has to be kept current for them to land right. The
 * mouse button flag, the finger map and the open controller carry over from one event to the next,
 * and losing focus clears the first two.
 */
#include "engine/input/sdl_input.h"

#include <algorithm>

namespace eng {

Key keyFromScancode(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Back;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_F3: return Key::F3;
    case SDL_SCANCODE_F11: return Key::F11;
    case SDL_SCANCODE_F12: return Key::F12;
    case SDL_SCANCODE_P: return Key::P;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_C: return Key::C;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    default: return Key::Unknown;
  }
}

SdlInput::~SdlInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

void SdlInput::setWindowSize(int ww, int wh, int dw, int dh) {
  // Each size is at least 1, since fromWindow divides by the window size.
  windowW_ = std::max(1, ww), windowH_ = std::max(1, wh), drawableW_ = std::max(1, dw), drawableH_ = std::max(1, dh);
}

Vec2 SdlInput::fromWindow(int x, int y) const {
  // A 1280x720 window on a 2560x1440 drawable has a scale of 2, so (100, 20) from the top left
  // becomes (200, 1400) from the bottom left.
  float sx = float(drawableW_) / float(windowW_), sy = float(drawableH_) / float(windowH_);
  return {float(x) * sx, float(windowH_ - y) * sy};
}

// SDL gives finger positions as fractions of the window from the top left, so y 0.25 on a 720 high
// drawable lands at 540.
Vec2 SdlInput::fromFinger(float x, float y) const { return {x * float(drawableW_), (1 - y) * float(drawableH_)}; }

namespace {
// The lowest int16, -32768, divides to just below -1, so the clamp is needed to keep the range.
float axisValue(int16_t v) { return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f); }

// SDL's stick y grows downwards, so flip asks the caller to negate it. On false, out is left unset
// and must not be read.
bool padAxis(uint8_t a, PadAxis& out, bool& flip) {
  flip = false;
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY, flip = true; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY, flip = true; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::TriggerLeft; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::TriggerRight; return true;
    default: return false;
  }
}

bool padButton(uint8_t b, PadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    default: return false;
  }
}
}  // namespace

void SdlInput::handle(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return handleKey(e.key, out);
    case SDL_TEXTINPUT: out.push_back({InputEvent::Type::Text, 0, 0, mouse_, {}, e.text.text}); return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return handleMouseButton(e.button, out);
    case SDL_MOUSEMOTION: return handleMouseMotion(e.motion, out);
    case SDL_MOUSEWHEEL: return handleMouseWheel(e.wheel, out);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return handleFinger(e.tfinger, out);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: return handlePadDevice(e.cdevice);
    case SDL_CONTROLLERAXISMOTION: return handlePadAxis(e.caxis);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return handlePadButton(e.cbutton);
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(out);
      return;
    default: return;
  }
}

void SdlInput::handleKey(const SDL_KeyboardEvent& e, std::vector<InputEvent>& out) {
  // Auto-repeat is dropped, so holding a key gives one KeyDown.
  if (e.repeat) return;
  Key k = keyFromScancode(e.keysym.scancode);
  if (k == Key::Unknown) return;
  bool down = e.type == SDL_KEYDOWN;
  Input::get().setKey(k, down);
  out.push_back({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, int(k), 0, mouse_, {}, {}});
}

void SdlInput::handleMouseButton(const SDL_MouseButtonEvent& e, std::vector<InputEvent>& out) {
  // Touches reach us as finger events; SDL's mouse copies of them would press twice.
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
  Input& in = Input::get();
  mouse_ = fromWindow(e.x, e.y);
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // The flag keeps touch 0 single: a second press without a release adds no touch, and a release
  // after releaseAll ends none.
  if (down && !mouseDown_) in.touchBegan(0, mouse_);
  if (!down && mouseDown_) in.touchEnded(0, mouse_);
  mouseDown_ = down;
  out.push_back({down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, 0, 0, mouse_, {}, {}});
}

void SdlInput::handleMouseMotion(const SDL_MouseMotionEvent& e, std::vector<InputEvent>& out) {
  if (e.which == SDL_TOUCH_MOUSEID) return;
  Vec2 p = fromWindow(e.x, e.y);
  // Measured from the last known mouse position, which also follows hovering, so the delta is
  // right with no button held.
  Vec2 d = p - mouse_;
  mouse_ = p;
  if (mouseDown_) Input::get().touchMoved(0, p);
  out.push_back({InputEvent::Type::PointerMove, 0, 0, p, d, {}});
}

void SdlInput::handleMouseWheel(const SDL_MouseWheelEvent& e, std::vector<InputEvent>& out) {
  if (e.which == SDL_TOUCH_MOUSEID) return;
  // SDL negates the wheel values when the direction is flipped; multiplying by -1 restores them.
  float dir = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
  out.push_back({InputEvent::Type::Scroll, 0, 0, mouse_, {float(e.x) * dir, float(e.y) * dir}, {}});
}

void SdlInput::handleFinger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  Input& in = Input::get();
  Vec2 p = fromFinger(e.x, e.y);
  if (e.type == SDL_FINGERDOWN) {
    // Ids count up from 1 to stay clear of the mouse's 0, and a new contact gets a new id even if
    // SDL reuses its own.
    int id = nextFinger_++;
    fingers_[e.fingerId] = id;
    in.touchBegan(id, p);
    out.push_back({T::PointerDown, 0, id, p, {}, {}});
    return;
  }
  auto it = fingers_.find(e.fingerId);
  // Fingers forgotten by releaseAll may still move or lift; without an entry those events are
  // ignored.
  if (it == fingers_.end()) return;
  int id = it->second;
  if (e.type == SDL_FINGERUP) {
    fingers_.erase(it);
    in.touchEnded(id, p);
    out.push_back({T::PointerUp, 0, id, p, {}, {}});
  } else {
    in.touchMoved(id, p);
    // SDL's deltas are fractions too, with y down: dy 0.1 on a 720 high drawable becomes -72.
    out.push_back({T::PointerMove, 0, id, p, {e.dx * float(drawableW_), -e.dy * float(drawableH_)}, {}});
  }
}

void SdlInput::handlePadDevice(const SDL_ControllerDeviceEvent& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (!pad_) {
      // For an added device SDL passes a device index, but later events carry an instance id, so
      // that id is fetched and kept for comparison.
      pad_ = SDL_GameControllerOpen(e.which);
      if (pad_) padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
    }
    return;
  }
  if (!pad_ || e.which != padId_) return;
  SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  padId_ = -1;
  Input& in = Input::get();
  // A stick or button held at unplugging would otherwise keep its last value, as no later event
  // resets it.
  for (int a = 0; a < int(PadAxis::Count); ++a) in.setPadAxis(PadAxis(a), 0);
  for (int b = 0; b < int(PadButton::Count); ++b) in.setPadButton(PadButton(b), false);
}

void SdlInput::handlePadAxis(const SDL_ControllerAxisEvent& e) {
  if (pad_ && e.which != padId_) return;  // only the first controller drives
  PadAxis a;
  bool flip;
  if (padAxis(e.axis, a, flip)) Input::get().setPadAxis(a, flip ? -axisValue(e.value) : axisValue(e.value));
}

void SdlInput::handlePadButton(const SDL_ControllerButtonEvent& e) {
  if (pad_ && e.which != padId_) return;
  PadButton b;
  if (padButton(e.button, b)) Input::get().setPadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
}

void SdlInput::releaseAll(std::vector<InputEvent>& out) {
  // Keys and fingers held when the window lost focus never report their release: they are let
  // go here, with the events a release would bring (which a recording keeps).
  Input& in = Input::get();
  for (int k = 0; k < int(Key::Count); ++k)
    if (Input::key(Key(k))) {
      in.setKey(Key(k), false);
      out.push_back({InputEvent::Type::KeyUp, k, 0, mouse_, {}, {}});
    }
  for (const Touch& t : std::vector<Touch>(in.touches())) {
    // Touches that already ended stay listed until beginFrame; skipping them avoids a second
    // PointerUp.
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    in.touchEnded(t.id, t.position);
    out.push_back({InputEvent::Type::PointerUp, 0, t.id, t.position, {}, {}});
  }
  // Emptying the map makes handleFinger drop late events of these fingers, and the cleared flag
  // stops mouse motion from moving touch 0.
  fingers_.clear();
  mouseDown_ = false;
}

}  // namespace eng
