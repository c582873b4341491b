// Input state of the current frame: keys, touches (the mouse is touch 0), game controllers and
// the back key. The app feeds it from SDL events before each frame; tests set it directly.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class Key {
  Unknown, Up, Down, Left, Right, W, A, S, D, Space, Escape, Back, Enter, Tab,
  F3, F11, F12, P, R, C, LeftShift, Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // window pixels, origin at the bottom left
  Vec2 deltaPosition;  // movement since the last frame
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, Count };

class Input {
 public:
  // The input of this run.
  static Input& get();

  // Held now / went down this frame / went up this frame.
  static bool key(Key k) { return get().keys_[size_t(k)]; }
  static bool keyDown(Key k) { return get().down_[size_t(k)]; }
  static bool keyUp(Key k) { return get().up_[size_t(k)]; }
  // Escape on the desktop, the back key on Android; true in the frame it went down.
  static bool backKeyDown() { return keyDown(Key::Escape) || keyDown(Key::Back); }

  static const std::vector<Touch>& touches() { return get().touches_; }
  static int touchCount() { return int(get().touches_.size()); }

  // Controller axes in [-1, 1] (triggers in [0, 1]) of the first controller; 0 without one.
  static float padAxis(PadAxis a) { return get().axes_[size_t(a)]; }
  static bool padButton(PadButton b) { return get().buttons_[size_t(b)]; }

  // Device tilt in [-1, 1] sideways, for gyro steering (the desktop has none: 0).
  static float tilt() { return get().tilt_; }

  // ---- feeding (the app, tests) ----
  // Starts a new frame: clears went-down/up flags, drops ended touches, marks the rest stationary.
  void beginFrame();
  void setKey(Key k, bool held);
  void touchBegan(int id, Vec2 position);
  void touchMoved(int id, Vec2 position);
  void touchEnded(int id, Vec2 position);
  void setPadAxis(PadAxis a, float v) { axes_[size_t(a)] = v; }
  void setPadButton(PadButton b, bool held) { buttons_[size_t(b)] = held; }
  void setTilt(float t) { tilt_ = t; }
  // Releases everything (focus lost, a new run).
  void reset();

 private:
  Touch* findTouch(int id);
  std::array<bool, size_t(Key::Count)> keys_{}, down_{}, up_{};
  std::vector<Touch> touches_;
  std::array<float, size_t(PadAxis::Count)> axes_{};
  std::array<bool, size_t(PadButton::Count)> buttons_{};
  float tilt_ = 0;
};

}  // namespace eng
