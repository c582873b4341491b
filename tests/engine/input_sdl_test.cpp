// SDL events as the window app receives them, through the translation into the input state and
// the GUI events, without a window.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/sdl_input.h"

using namespace eng;

namespace {

// Builds raw SDL events and feeds them to one SdlInput, then checks its two results: the shared
// input state and the list of GUI events. The helpers fill a zeroed event, and the fixture's feed
// hands it to the translator. Input::get() serves the whole process, so the fixture resets it
// around each test. Where a test spans frames it calls beginFrame between them, while the event
// list keeps growing.
SDL_Event key(Uint32 type, SDL_Scancode s, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = s;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
// Motion and button data overlap in the SDL_Event union, so only the member matching the type is
// filled. `which` tells a real mouse from the copies SDL makes of touches.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}
// x and y are fractions of the window from its top left, as SDL reports touches.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::get().reset(); }
  void TearDown() override { Input::get().reset(); }
  void feed(const SDL_Event& e) { in.handle(e, events); }
  SdlInput in;
  std::vector<InputEvent> events;
};

TEST_F(SdlInputTest, EscapeAndAndroidBackAreTheBackKeyForOneFrame) {
  for (SDL_Scancode s : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    Input::get().beginFrame();
    feed(key(SDL_KEYDOWN, s));
    EXPECT_TRUE(Input::backKeyDown()) << s;
    feed(key(SDL_KEYDOWN, s, true));  // key repeat is not another press
    Input::get().beginFrame();
    // The key is still down here: the back key reports the press itself, not the hold.
    EXPECT_FALSE(Input::backKeyDown()) << s;
    feed(key(SDL_KEYUP, s));
  }
  Input::get().beginFrame();
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_W));
  EXPECT_TRUE(Input::key(Key::W));
  EXPECT_FALSE(Input::backKeyDown());
  // One GUI event per press and release, none for the repeats.
  ASSERT_EQ(events.size(), 5u);
  // The order is Escape down, Escape up, Back down, Back up, W down, so the second press is at
  // index 2.
  EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(events[0].key, int(Key::Escape));
  EXPECT_EQ(events[2].key, int(Key::Back));
}

TEST_F(SdlInputTest, MouseIsTouchZeroInDrawablePixelsFromTheBottomLeft) {
  in.setWindowSize(640, 360, 1280, 720);  // a high-DPI window: two pixels a point
  feed(mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].id, 0);
  // x is 100 * 2; y is flipped against the drawable height: 720 - 60 * 2 = 600.
  EXPECT_EQ(Input::touches()[0].position, (Vec2{200, 600}));
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  Input::get().beginFrame();
  feed(mouse(SDL_MOUSEMOTION, 110, 60));
  feed(mouse(SDL_MOUSEMOTION, 120, 50));
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
  // Both motions add up: 20 points right and 10 up, doubled to pixels.
  EXPECT_EQ(Input::touches()[0].deltaPosition, (Vec2{40, 20}));  // movement since the last frame
  feed(mouse(SDL_MOUSEBUTTONUP, 120, 50));
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(events[0].position, (Vec2{200, 600}));
  EXPECT_EQ(events[3].type, InputEvent::Type::PointerUp);
}

TEST_F(SdlInputTest, FingersAreTouchesOfTheirOwnAndTheirMouseCopiesAreIgnored) {
  in.setWindowSize(1000, 500, 1000, 500);
  feed(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  feed(finger(SDL_FINGERDOWN, 78, 0.75f, 0.1f));
  feed(mouse(SDL_MOUSEBUTTONDOWN, 250, 250, SDL_TOUCH_MOUSEID));
  ASSERT_EQ(Input::touchCount(), 2);
  const Touch &a = Input::touches()[0], &b = Input::touches()[1];
  EXPECT_NE(a.id, 0);
  EXPECT_NE(a.id, b.id);
  // Fractions scale by the window and y flips: 0.25 * 1000 = 250 and (1 - 0.5) * 500 = 250.
  EXPECT_EQ(a.position, (Vec2{250, 250}));
  EXPECT_EQ(b.position, (Vec2{750, 450}));
  Input::get().beginFrame();
  feed(finger(SDL_FINGERMOTION, 78, 0.8f, 0.1f));
  feed(finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  // A lifted finger stays listed for the frame it ended in, so the other keeps index 1.
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Moved);
  EXPECT_NEAR(Input::touches()[1].deltaPosition.x, 50, 1e-3);
  EXPECT_EQ(events.size(), 4u);  // two downs, a move, an up; nothing for the mouse copy
}

TEST_F(SdlInputTest, ControllerAxesReadUpAndRightAsPositive) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  e.caxis.value = -32768;  // SDL: stick pushed up
  feed(e);
  // The negative half of the axis is one longer than the positive: dividing by 32767 would give
  // 1.00003, too far off for this check.
  EXPECT_FLOAT_EQ(Input::padAxis(PadAxis::LeftY), 1);
  e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  e.caxis.value = 32767;
  feed(e);
  EXPECT_FLOAT_EQ(Input::padAxis(PadAxis::TriggerRight), 1);
  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  feed(b);
  EXPECT_TRUE(Input::padButton(PadButton::A));
}

TEST_F(SdlInputTest, EachTranslatedEventIsOneGuiPassOfTheFrame) {
  World world;
  struct Count : Behaviour {
    // Adds 1 for an event pass only, so OnGUI calls for other passes leave the count alone.
    void OnGUI() override { n += World::current().currentGuiPass() == GuiPass::Event; }
    int n = 0;
  };
  Count* c = nullptr;
  world.registerScene("T", [&] { c = GameObject::create("C")->addComponent<Count>(); });
  world.loadSceneNow("T");
  world.frame(1.0f / 60);
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  feed(mouse(SDL_MOUSEMOTION, 5, 5));
  feed(key(SDL_KEYUP, SDL_SCANCODE_SPACE));
  for (InputEvent& e : events) world.pushInputEvent(e);
  world.frame(1.0f / 60);
  EXPECT_EQ(c->n, 3);
}

}  // namespace

namespace {

// Losing focus lets go of what is held, with the events a release brings (a recording keeps
// them, so a replay lets go at the same frame).
TEST_F(SdlInputTest, LosingFocusReleasesHeldKeysAndTheMouseWithTheirEvents) {
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
  feed(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  // Drops the two presses, so the counts below cover releases only.
  events.clear();
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  feed(lost);
  EXPECT_FALSE(Input::key(Key::Up));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, InputEvent::Type::KeyUp);
  EXPECT_EQ(events[0].key, int(Key::Up));
  EXPECT_EQ(events[1].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(events[1].pointer, 0);
  feed(lost);  // nothing is held any more
  EXPECT_EQ(events.size(), 2u);
}

}  // namespace
