// Input scripts played into the real screens: taps reach a button only where a finger's would,
// a hidden or covered button is reported, and keys, the controller and drags arrive as the
// window's would.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/input_script.h"
#include "engine/input/input.h"
#include "src/flow/scene_names.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

eng::ScriptPlayer scriptOf(const std::string& text) {
  std::vector<eng::ScriptLine> lines;
  std::string error;
  // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value. A
  // script that fails to parse marks the test as failed but still yields a player.
  EXPECT_TRUE(eng::parseScript(text, &lines, &error)) << error;
  return eng::ScriptPlayer(std::move(lines));
}

// Plays the script from the menu's next frame for `frames` frames; the first error, if any.
std::string play(Harness& h, eng::ScriptPlayer& script, int frames) {
  std::string error;
  for (int f = 0; f < frames; ++f) {
    // Events are fed before the frame runs, so that frame already sees them. Numbering starts at 0
    // with each call, whatever the harness ran before, and an error ends the play at once.
    if (!script.feed(uint64_t(f), &error)) return error;
    h.frames(1);
  }
  return "";
}

void openMenu(Harness& h) {
  h.open(scenes::MenuNew);
  h.seconds(2);  // the buttons have flown in
}

TEST(InputScript, ATapOnAButtonPressesItAsAFingerWould) {
  Harness h;
  openMenu(h);
  // The first line is a comment and gives no event. The tap comes at frame 3, and the ten frames
  // played leave enough for the scene to change.
  eng::ScriptPlayer script = scriptOf("# the menu's big button\n3 tap Play\n");
  EXPECT_EQ(play(h, script, 10), "");
  EXPECT_EQ(h.scene(), scenes::Loading);
  EXPECT_TRUE(script.done());
}

TEST(InputScript, ATapOnAHiddenCoveredOrUnknownObjectIsReportedWithItsLine) {
  struct Case {
    const char* name;
    std::function<void(Harness&)> arrange;
    // The full message expected, including the line number that the player remembers for the tap.
    std::string error;
  };
  Case cases[] = {
      {"Play", [](Harness& h) { h.find("Play")->setActive(false); }, "line 2: Play is hidden"},
      {"Play",
       [](Harness&) {
         eng::GameObject* over = kit::makeCanvas("TestCover", 50);
         kit::panel(over, "Curtain", {640, 360, 1280, 720}, eng::Color::black());
       },
       "line 2: Play is covered by Curtain"},
      {"NoSuchButton", [](Harness&) {}, "line 2: no object named NoSuchButton"},
  };
  for (const Case& c : cases) {
    Harness h;
    openMenu(h);
    c.arrange(h);
    eng::ScriptPlayer script = scriptOf("\n1 tap " + std::string(c.name) + "\n");
    EXPECT_EQ(play(h, script, 5), c.error);
    EXPECT_EQ(h.scene(), scenes::MenuNew) << "the tap was delivered anyway";
  }
}

TEST(InputScript, KeysTheControllerAndPausesArriveAtTheirFrames) {
  Harness h;
  openMenu(h);
  eng::ScriptPlayer script =
      scriptOf("0 key down Up\n0 axis LeftX -0.5\n1 button A down\n2 key up Up\n2 pause on\n4 pause off\n");
  std::string error;
  // Fed by hand and not through play(), so that the input can be looked at between the feed and
  // the frame. keyDown holds just for the frame of the press, which is why it is checked before
  // one runs.
  ASSERT_TRUE(script.feed(0, &error));
  EXPECT_TRUE(eng::Input::key(eng::Key::Up));
  EXPECT_TRUE(eng::Input::keyDown(eng::Key::Up));
  EXPECT_EQ(eng::Input::padAxis(eng::PadAxis::LeftX), -0.5f);
  // The button belongs to frame 1 and must not arrive with the events of frame 0.
  EXPECT_FALSE(eng::Input::padButton(eng::PadButton::A));
  h.frames(1);
  ASSERT_TRUE(script.feed(1, &error));
  EXPECT_TRUE(eng::Input::padButton(eng::PadButton::A));
  h.frames(1);
  ASSERT_TRUE(script.feed(2, &error));
  EXPECT_FALSE(eng::Input::key(eng::Key::Up));
  EXPECT_TRUE(h.world.suspended());
  // Frame 3 has no events and is not fed, so the player has to accept a jump in the frame number
  // from 2 to 4.
  h.frames(2);
  ASSERT_TRUE(script.feed(4, &error));
  EXPECT_FALSE(h.world.suspended());
}

TEST(InputScript, ADragMovesTheLevelStripLikeAFinger) {
  Harness h;
  // Set before the scene opens, so that the level strip comes up with these values.
  h.prefs.setInt(keys::TotalLevelsUnlocked, 20);
  h.prefs.setInt(keys::isFirstTime, 2);
  h.open(scenes::LevelSelection);
  h.seconds(1);
  eng::GameObject* strip = h.find("LevelContent");
  ASSERT_NE(strip, nullptr);
  float before = strip->transform().position().x;
  // The drag goes 900 to the right and 0 up over 20 frames, about 45 a frame. The 60 frames played
  // leave time for it to end.
  eng::ScriptPlayer script = scriptOf("0 drag Level20 900 0 20\n");
  EXPECT_EQ(play(h, script, 60), "");
  EXPECT_TRUE(script.done());
  // Asks for a third of the finger's way, so the test does not depend on exactly where the strip
  // stops.
  EXPECT_GT(strip->transform().position().x, before + 300) << "the strip did not follow the finger";
}

TEST(InputScript, BadLinesNameTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Blank and comment lines count towards the line number, as the first and third cases show.
  // Frames may repeat but not go back: 4 followed by 3 is an error.
  const Case cases[] = {
      {"0 tap Play\n\n5 jump Play\n", "line 3: unknown event 'jump'"},
      {"tap Play\n", "line 1: expected a frame number first"},
      {"# keys\n1 key down Shift\n", "line 2: unknown key 'Shift'"},
      {"1 key sideways Up\n", "line 1: expected down or up, got 'sideways'"},
      {"4 tap A\n3 tap B\n", "line 2: frame 3 comes after frame 4"},
      {"1 axis LeftX 2\n", "line 1: axis value not in -1..1"},
      {"1 axis Wheel 0\n", "line 1: unknown axis 'Wheel'"},
      {"1 drag Play 10 x 5\n", "line 1: bad drag distance or frames"},
      {"1 tap\n", "line 1: 'tap' takes an object's name"},
      {"1 pause maybe\n", "line 1: expected on or off, got 'maybe'"},
      {"7\n", "line 1: no event after the frame number"},
  };
  for (const Case& c : cases) {
    std::vector<eng::ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(eng::parseScript(c.text, &lines, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(InputScript, EveryEventReadsBackFromItsOwnWords) {
  // The comparison at the end is exact, so this text has to be spelled just as the formatter
  // writes it, numbers included.
  const char* text =
      "0 tap Play\n1 drag Level3 -120.5 0 30\n2 key down LeftShift\n3 axis TriggerRight 0.25\n"
      "4 button Start up\n5 pause on\n6 touch move 101 640.25 360\n7 scroll 10 20 0 -1\n";
  std::vector<eng::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(eng::parseScript(text, &lines, &error)) << error;
  std::string again;
  // formatScriptEvent leaves out the frame number, so it is put back in front here, along with the
  // line break.
  for (const eng::ScriptLine& l : lines) again += std::to_string(l.frame) + " " + eng::formatScriptEvent(l) + "\n";
  EXPECT_EQ(again, text);
}

}  // namespace
