// What the player hears, read from the run's mixed samples: the menus' music, then the truck as
// the autopilot drives level 1, all silent once "Sound" is "Off".
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/vehicle/machine_sound.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/autopilot.h"
#include "src/level/level_table.h"
#include "src/state/prefs_keys.h"
#include "src/state/run_options.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

// The loudest and the average level of the next tenth of a second the device would play.
struct Heard {
  float peak = 0, rms = 0;
};
Heard listen() {
  std::vector<float> s(4800 * 2);
  eng::Audio::listen(s.data(), 4800);
  Heard h;
  double sum = 0;
  for (float v : s) h.peak = std::max(h.peak, std::fabs(v)), sum += double(v) * v;
  h.rms = float(std::sqrt(sum / double(s.size())));
  return h;
}

TEST(LevelSound, SilentWithSoundOffAndHeardWithItOnFromTheMenuToADrivingTruck) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "Sound On" : "Sound Off");
    Harness h;
    runOptions().autopilot = true;
    h.prefs.setString(keys::Sound, on ? "On" : "Off");
    h.prefs.setInt(keys::OneTimeSoundCheck, 1);
    h.prefs.setInt(keys::isFirstTime, 2);
    h.prefs.setInt(keys::TotalLevelsUnlocked, 1);
    h.open(scenes::MenuNew);
    h.frames(2);
    Heard menu = listen();
    if (on) {
      EXPECT_GT(menu.rms, 0.005f) << "the menus' music, fading in";
    } else {
      EXPECT_EQ(menu.peak, 0.0f);
    }

    ASSERT_TRUE(h.press("Play"));
    ASSERT_GE(h.runUntilScene(scenes::LevelSelection, 3), 0);
    h.frames(2);
    ASSERT_TRUE(h.press("Level1"));
    ASSERT_GE(h.runUntilScene(scenes::MainLevel, 3), 0);
    EXPECT_FALSE(eng::Audio::music()) << "no music in a level";

    h.seconds(8);  // the autopilot closes the help and drives off
    eng::VehicleController* truck = eng::VehicleController::current();
    ASSERT_NE(truck, nullptr);
    EXPECT_GT(std::fabs(truck->speedKmh()), 5) << "the truck drives";
    const eng::MachineState& state = truck->gameObject().getComponent<eng::MachineSound>()->state();
    EXPECT_GT(state.rpm, 0.05f);
    EXPECT_GT(state.tyreSpeed, 0.05f);
    for (int i = 0; i < 5; ++i) {
      Heard driving = listen();
      if (on) {
        EXPECT_GT(driving.rms, 0.02f) << "the engine and the tyres, " << i;
      } else {
        EXPECT_EQ(driving.peak, 0.0f) << i;
      }
      h.seconds(0.5);
    }
  }
}

// Level 4: the excavator's hydraulics whine while it loads the parked truck, and rest before.
TEST(LevelSound, TheExcavatorsHydraulicsWhileItLoadsTheTruck) {
  Harness h;
  runOptions().autopilot = true;
  h.prefs.setInt(keys::CurrentLevel, 4);
  h.open(scenes::MainLevel);
  h.frames(2);
  eng::GameObject* excavator = h.find("Crane");
  ASSERT_NE(excavator, nullptr);
  const eng::MachineSound* sound = excavator->getComponent<eng::MachineSound>();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->state().hydraulic, 0) << "waiting for the truck";
  float most = 0;
  h.runUntil(
      [&] {
        if (h.scene() == scenes::MainLevel) most = std::max(most, sound->state().hydraulic);
        return h.scene() != scenes::MainLevel;
      },
      levelRow(4)->timeLimit * 2);
  EXPECT_EQ(h.scene(), scenes::Finish);
  EXPECT_GT(most, 0.5f);
}

}  // namespace
