// The real window under X with a controller: the controllers start after the first frame is on
// screen, and one plugged in after that still drives the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/window_app.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "tests/support/display.h"

namespace {

TEST(WindowController, ControllersStartAfterTheFirstFrameAndOnePluggedInLaterDrives) {
  test::Display display;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // a bare X server may not focus the window
  if (!display.available()) GTEST_SKIP() << "no X display and no Xvfb to start: install xvfb to run the window test";
  eng::World world;
  eng::WindowOptions opt;
  opt.title = "Groundworks controller test";
  opt.vsync = false;
  bool startedBeforeFirstFrame = true, attached = false, driven = false;
  SDL_Joystick* stick = nullptr;
  int device = -1;
  opt.beforeFrame = [&](uint64_t frame, float*) {
    if (frame == 0) startedBeforeFirstFrame = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    if (!attached && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
      // Plugged in while the game runs: it reaches the game only through the hot-plug event.
      device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
      attached = device >= 0;
      if (!attached) return false;
      stick = SDL_JoystickOpen(device);
    }
    // SDL reports an axis when it changes: the stick wobbles near full right until the game reads it.
    if (stick) SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, frame % 2 ? 32767 : 32000);
    driven = eng::Input::padAxis(eng::PadAxis::LeftX) > 0.9f;
    return !driven && frame < 2000;
  };
  ASSERT_EQ(eng::runWindowed(world, opt), 0);
  EXPECT_FALSE(startedBeforeFirstFrame) << "the controllers' device scan delays the window's first frame";
  ASSERT_TRUE(attached) << SDL_GetError();
  EXPECT_TRUE(driven) << "a controller plugged in after the first frame does not drive the game";
}

}  // namespace
