// The windowed runner: an SDL window with a GL ES 3.0 context (what the phone has), input from
// SDL, the world stepped on real frame time, and sound.
//   F11 fullscreen on and off, F12 a screenshot (groundworks-<n>.png here), F3 frame time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/headless.h"

namespace eng {

class World;
struct InputEvent;

struct WindowOptions {
  int width = 1280, height = 720;
  std::string title = "Groundworks";
  bool fullscreen = false;
  bool vsync = true;
  // Set: render normally, write this PNG once screenshotAtSeconds of real time have passed since
  // the run began, and exit 0. Real time, so that a game frozen at time scale 0 still ends.
  std::string screenshotPath;
  double screenshotAtSeconds = 0;
  // Set: the picture also waits, once the time has passed, until this holds after a frame is
  // drawn (a test's state, reached in frames whatever the machine's speed).
  std::function<bool()> screenshotWhen;
  // The window's icon: iconSize x iconSize RGBA8 rows from the top down; empty: the system's.
  int iconSize = 0;
  std::vector<uint8_t> iconRgba;
  // Set: one line a frame into this file, "<ms since start> <frame ms> <scene>", for the
  // benchmarks (the frame's work from its events to its swap).
  std::string frameLogPath;
  // Runs before each frame, after the window's events, as in the headless runner: feeds scripted
  // or replayed input, may set the frame's length, and ends the run by returning false.
  BeforeFrame beforeFrame;
  // False: the window's keys, pointer and controller do not reach the game (a replay plays).
  bool liveInput = true;
  // Sees each of the window's input events that reaches the game (the recorder's tap).
  std::function<void(const InputEvent&)> liveEvent;
};

// Runs until the window closes (0), or the screenshot is written (0, or 1 if writing failed).
// Returns 1 when no window or context can be had.
int runWindowed(World& world, const WindowOptions& options);

}  // namespace eng
