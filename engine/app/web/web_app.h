// The browser's runner: the page's canvas with a WebGL 2 context (GL ES 3.0), input from SDL
// (mouse, keys, a phone browser's touches, gamepads), the world stepped on the browser's
// animation frames with the real frame time, so the fixed physics step and the game time are
// the desktop's. The canvas follows the page's size and device pixel ratio. A page sent to the
// background pauses the game as a window losing focus does: held keys and touches are let go,
// no frames run, the sound stops; it all goes on where it was when the page is back.
#pragma once

namespace eng {

class World;

struct WebOptions {
  int msaaSamples = 0;  // of the canvas itself; the 3D view has its own (the quality level's)
  // The page may ask for the buttons' and texts' places (Module.layout(), for tests).
  bool layoutQuery = false;
};

// Opens the canvas's context and hands the frames to the browser; returns at once. The world
// must live as long as the page. False (after logging why) if no WebGL 2 context can be had.
bool startInBrowser(World& world, const WebOptions& options);

}  // namespace eng
