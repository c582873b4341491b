// The sound switches of the main menu and the settings screen, the steering choice, the graphics
// quality row and the arm slider, as a player meets them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/flow/scene_names.h"
#include "src/menus/graphics_quality.h"
#include "src/menus/slider_controls.h"
#include "src/scenes/prefabs/icons.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

// What the open screen's switch shows: the settings screen by its ON and OFF looks, the main
// menu by its button's picture.
bool showsOn(Harness& h) {
  // The settings screen has one object for each look, and this relies on find giving null for the
  // one that is not showing.
  if (h.scene() == scenes::Settings) {
    bool on = h.find("SoundOn") != nullptr, off = h.find("SoundOff") != nullptr;
    EXPECT_NE(on, off) << "exactly one look shows";
    return on;
  }
  eng::Image* picture = h.find("SoundBtn")->getComponent<eng::Image>();
  // Without this check a third picture would pass for off, because the return value only compares
  // with the on picture.
  EXPECT_TRUE(picture->sprite == icons::soundButton(true) || picture->sprite == icons::soundButton(false));
  return picture->sprite == icons::soundButton(true);
}

// One stored state with the expected outcome on both screens. They need separate fields because
// they part ways in one row: with the key absent on a later start, the menu opens on and stores
// "On", while the settings screen opens off and stores nothing.
struct SoundCase {
  const char* name;
  std::optional<std::string> stored;  // "Sound" before the screen opens; nullopt: absent
  bool firstStart;                    // "OneTimeSoundCheck" absent
  bool menuOn, settingsOn;            // the state each screen opens in
  std::optional<std::string> menuLeaves, settingsLeaves;  // "Sound" after it opened
};

// The main menu writes "On" where the key is absent before the switch reads it; the settings
// screen reads an absent key as off.
const SoundCase kSoundCases[] = {
    {"first start, nothing stored", std::nullopt, true, true, true, "On", "On"},
    {"first start, Off left over", "Off", true, true, true, "On", "On"},
    {"first start, a stray text", "loud", true, true, true, "On", "On"},
    {"absent", std::nullopt, false, true, false, "On", std::nullopt},
    {"On", "On", false, true, true, "On", "On"},
    {"Off", "Off", false, false, false, "Off", "Off"},
    {"a stray text", "loud", false, false, false, "loud", "loud"},
};

// Every row runs once on each screen with a fresh Harness. The state after opening is checked
// first in the picture, the volume and the store, and then two presses flip it there and back.
TEST(SoundSwitch, EachStoredStateOpensEachScreenAndAPressFlipsItEachWay) {
  for (const SoundCase& c : kSoundCases)
    for (std::string_view screen : {scenes::MenuNew, scenes::Settings}) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::string(screen));
      Harness h;
      if (c.stored) h.prefs.setString(keys::Sound, *c.stored);
      // The key marks the first start as done. Left absent, whichever screen opens first resets
      // the sound to on, which is why a left over "Off" ends as "On" in the second row.
      if (!c.firstStart) h.prefs.setInt(keys::OneTimeSoundCheck, 1);
      eng::Audio::setVolume(0.5f);  // neither on nor off: the screen must set it
      h.open(screen);
      h.frames(1);
      bool menu = screen == scenes::MenuNew;
      bool on = menu ? c.menuOn : c.settingsOn;
      std::optional<std::string> leaves = menu ? c.menuLeaves : c.settingsLeaves;
      EXPECT_EQ(showsOn(h), on);
      EXPECT_EQ(eng::Audio::volume(), on ? 1.0f : 0.0f);
      // Presence is checked apart from the text, because an absent key and a stored empty text
      // both compare equal to "" on the next line.
      EXPECT_EQ(h.prefs.hasKey(keys::Sound), leaves.has_value());
      EXPECT_EQ(h.prefs.getString(keys::Sound), leaves.value_or(""));
      EXPECT_EQ(h.prefs.getInt(keys::OneTimeSoundCheck), 1);
      EXPECT_EQ(h.log.count("SoundOn"), c.firstStart ? 1 : 0);

      // No frame runs between a press and its checks, so the switch has to act at once. A stray
      // "loud" counts as off: the first press stores "On" and the second "Off", and the stray text
      // is gone.
      for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(h.press("SoundBtn"));
        on = !on;
        EXPECT_EQ(showsOn(h), on) << "press " << press;
        EXPECT_EQ(eng::Audio::volume(), on ? 1.0f : 0.0f) << "press " << press;
        EXPECT_EQ(h.prefs.getString(keys::Sound), on ? "On" : "Off") << "press " << press;
        EXPECT_EQ(h.log.lines().back().text, on ? "On" : "Off") << "press " << press;
      }
    }
}

TEST(SoundSwitch, ALaterScreenAndALaterLaunchShowTheSameState) {
  for (int presses : {1, 2, 3}) {
    // An empty store opens with the sound on, so an even number of presses ends on: 1 gives off, 2
    // on, 3 off.
    bool on = presses % 2 == 0;
    // Declared outside the block so that it outlives the first Harness, which is gone before the
    // next launch is built.
    platform::MemoryPrefsStore kept;
    {
      Harness h;
      h.open(scenes::MenuNew);
      h.frames(1);
      for (int i = 0; i < presses; ++i) ASSERT_TRUE(h.press("SoundBtn"));
      ASSERT_EQ(showsOn(h), on);
      ASSERT_TRUE(h.press("Settings"));
      ASSERT_GE(h.runUntilScene(scenes::Settings, 3), 0);
      h.frames(1);
      EXPECT_EQ(showsOn(h), on) << presses;
      EXPECT_EQ(eng::Audio::volume(), on ? 1.0f : 0.0f) << presses;
      // Flips the switch on the other screen, so the way back tests the opposite direction: after
      // one press in the menu the sound is off, this turns it on, and both the menu and the next
      // launch must show on.
      ASSERT_TRUE(h.press("SoundBtn"));
      on = !on;
      ASSERT_TRUE(h.press("Home"));
      ASSERT_GE(h.runUntilScene(scenes::MenuNew, 3), 0);
      h.frames(1);
      EXPECT_EQ(showsOn(h), on) << presses;
      EXPECT_EQ(eng::Audio::volume(), on ? 1.0f : 0.0f) << presses;
      kept = h.prefs;
    }
    // The next launch: a new run with the same store.
    Harness next;
    // Has to happen before open, which reads the store; with an empty one this would count as a
    // first start.
    next.prefs = kept;
    next.open(scenes::MenuNew);
    next.frames(1);
    EXPECT_EQ(showsOn(next), on) << presses;
    EXPECT_EQ(eng::Audio::volume(), on ? 1.0f : 0.0f) << presses;
    EXPECT_FALSE(next.log.has("SoundOn")) << "the first-start reset happens once an install";
  }
}

TEST(SteeringChoice, TheSettingsScreensChoiceIsTheModeOfTheNextLevel) {
  struct Case {
    const char* button;
    int mode;
    const char* shown;   // the on-screen steering the level shows
    const char* hidden;
  };
  for (Case c : {Case{"Steering", eng::kSteeringWheel, "SteeringWheel", "Left"},
                 Case{"Arrows", eng::kTouchButtons, "Left", "SteeringWheel"}}) {
    Harness h;
    // Starts from the other mode, so the press has to change it; a mode that already matched would
    // let a dead button pass.
    eng::mobileControlMode = c.mode == eng::kSteeringWheel ? eng::kTouchButtons : eng::kSteeringWheel;
    h.open(scenes::Settings);
    h.frames(1);
    ASSERT_TRUE(h.press(c.button));
    h.frames(1);
    EXPECT_EQ(eng::mobileControlMode.get(), c.mode) << c.button;
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(h.scene(), scenes::Settings) << "the screen stays";
    auto* face = h.find(std::string(c.button) + "Face")->getComponent<eng::Image>();
    EXPECT_EQ(face->color, kit::colors::Yellow) << "the choice lights up";
    for (const auto& [key, value] : h.prefs.entries())
      EXPECT_TRUE(key == keys::Sound || key == keys::OneTimeSoundCheck) << key << ": the choice is never stored";

    // The level opens in the same Harness because the choice lives only in memory, not in the
    // store.
    h.prefs.setInt(keys::CurrentLevel, 1);
    h.open(scenes::MainLevel);
    h.frames(1);
    while (h.find("HelpOK")) ASSERT_TRUE(h.press("HelpOK")), h.frames(1);
    // The steering is looked at once the help has been pressed away, however many times that took.
    h.frames(2);
    EXPECT_EQ(eng::mobileControlMode.get(), c.mode);
    EXPECT_NE(h.find(c.shown), nullptr) << c.button;
    EXPECT_EQ(h.find(c.hidden), nullptr) << c.button;
  }
}

TEST(MenuMusic, PlaysOnEveryFrontEndScreenWithoutABreakAndStopsForALevel) {
  for (std::string_view scene : {scenes::MenuNew, scenes::LevelSelection, scenes::Store, scenes::Settings,
                                 scenes::Finish, scenes::Fail, scenes::MainLevel}) {
    Harness h;
    h.prefs.setInt(keys::CurrentLevel, 1);
    h.open(scene);
    h.frames(1);
    // The level scene is the one in this list that must be silent.
    EXPECT_EQ(eng::Audio::music(), scene != scenes::MainLevel) << scene;
  }
  Harness h;
  h.open(scenes::MenuNew);
  h.frames(1);
  ASSERT_TRUE(h.press("Settings"));
  bool unbroken = true;
  // The clock limit ends the loop if the settings screen never opens.
  while (h.scene() != scenes::Settings && eng::Time::time() < 5) {
    h.frames(1);
    // Sampled after each frame: one silent frame turns the flag false, and it cannot become true
    // again.
    unbroken = unbroken && eng::Audio::music();
  }
  EXPECT_TRUE(unbroken) << "through the loading screen";
  h.prefs.setInt(keys::CurrentLevel, 1);
  ASSERT_TRUE(h.press("Home"));
  ASSERT_GE(h.runUntilScene(scenes::MenuNew, 3), 0);
  ASSERT_TRUE(h.press("Play"));
  ASSERT_GE(h.runUntilScene(scenes::LevelSelection, 3), 0);
  h.frames(2);
  ASSERT_TRUE(h.press("Level1"));
  h.frames(1);
  EXPECT_EQ(h.scene(), scenes::Loading);
  // The loading screen is still up here, yet the music is already off, while the trip to Settings
  // above kept it playing. What differs is where the loading screen is heading.
  EXPECT_FALSE(eng::Audio::music()) << "on the way into a level";
}

TEST(GraphicsQualityRow, StoresTheChoiceAndLightsItUp) {
  Harness h;
  h.open(scenes::Settings);
  h.frames(1);
  auto lit = [&](const std::string& choice) {
    return h.find("Quality" + choice + "Face")->getComponent<eng::Image>()->color == kit::colors::Yellow;
  };
  EXPECT_FALSE(h.prefs.hasKey(keys::GraphicsQuality));
  EXPECT_TRUE(lit("Auto")) << "absent is Auto";
  // Auto comes last because it is lit from the start; pressing it first would not show that the
  // light moves.
  for (std::string_view choice : {"High", "Low", "Medium", "Auto"}) {
    ASSERT_TRUE(h.press("Quality" + std::string(choice)));
    h.frames(1);
    EXPECT_EQ(h.prefs.getString(keys::GraphicsQuality), choice);
    for (std::string_view other : GraphicsQualityBtns::kChoices)
      EXPECT_EQ(lit(std::string(other)), other == choice) << choice << " " << other;
  }
  // Written straight to the store, since the row itself offers no such choice.
  h.prefs.setString(keys::GraphicsQuality, "Ultra");
  EXPECT_EQ(GraphicsQualityBtns::stored(), "Auto") << "an unknown text counts as Auto";
}

TEST(ArmSlider, TheArmTurnsToTheSlidersValueAboutZ) {
  Harness h;
  h.open(scenes::Settings);  // any scene: the slider and the arm are made here
  eng::GameObject* arm = eng::GameObject::create("BigArm");
  eng::GameObject* sliderObject = eng::GameObject::create("ArmSlider");
  sliderObject->addComponent<eng::UIRect>(eng::Vec2{300, 40});
  auto* slider = sliderObject->addComponent<eng::Slider>();
  slider->minValue = -20;
  slider->maxValue = 60;
  auto* controls = sliderObject->addComponent<Slidercontrols>();
  controls->sliderbg = slider;
  controls->bigarm = arm;
  // The listener is given as an object and a method name in text, so a renamed method has to be
  // changed here as well.
  slider->onValueChanged = {controls, "Slider", {}};
  h.frames(1);
  struct Case {
    float set, angle;
  };
  // Angles read back from 0 up to 360, so -20 comes out as -20 + 360 = 340. A value of 90 lies
  // above maxValue and is held at 60, and 59.5 shows that fractions are kept.
  for (Case c : {Case{30, 30}, Case{0, 0}, Case{-20, 340}, Case{59.5f, 59.5f}, Case{90, 60}}) {
    slider->setValue(c.set);
    eng::Vec3 e = arm->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 0, 0.01f) << c.set;
    // The arm is created here without any turn, so the 90 about y is set along with the slider's
    // angle.
    EXPECT_NEAR(e.y, 90, 0.01f) << c.set;
    EXPECT_NEAR(e.z, c.angle, 0.01f) << c.set;
  }
}

}  // namespace
