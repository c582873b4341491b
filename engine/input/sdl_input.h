// SDL events into the engine's input: keys, the mouse as touch 0, fingers as touches 1 and up,
// the first game controller, and one InputEvent per event for the GUI passes. Positions are
// drawable pixels from the bottom left, the same space the renderer and the canvas use.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace eng {

// The engine key for an SDL scancode (Escape and Android's AC Back both count as back keys).
Key keyFromScancode(SDL_Scancode s);

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Window size in SDL's coordinates and the drawable size in pixels (they differ on high-DPI).
  void setWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Feeds Input::get() from one SDL event and appends the events the GUI passes should see.
  // Controller axes read up and right as positive.
  void handle(const SDL_Event& e, std::vector<InputEvent>& out);

 private:
  // One handler per kind of event.
  void handleKey(const SDL_KeyboardEvent& e, std::vector<InputEvent>& out);
  void handleMouseButton(const SDL_MouseButtonEvent& e, std::vector<InputEvent>& out);
  void handleMouseMotion(const SDL_MouseMotionEvent& e, std::vector<InputEvent>& out);
  void handleMouseWheel(const SDL_MouseWheelEvent& e, std::vector<InputEvent>& out);
  void handleFinger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out);
  void handlePadDevice(const SDL_ControllerDeviceEvent& e);
  void handlePadAxis(const SDL_ControllerAxisEvent& e);
  void handlePadButton(const SDL_ControllerButtonEvent& e);
  // Lets go of every key, finger and the mouse button (focus lost: their releases never come).
  void releaseAll(std::vector<InputEvent>& out);
  Vec2 fromWindow(int x, int y) const;
  Vec2 fromFinger(float x, float y) const;
  int windowW_ = 1280, windowH_ = 720, drawableW_ = 1280, drawableH_ = 720;
  bool mouseDown_ = false;
  Vec2 mouse_{};
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID padId_ = -1;
};

}  // namespace eng
