// The levels, one row each: everything the set-up, the timer, the HUD, the autopilot and the tests
// know of a level. Each level's file in src/scenes/levels/ makes its row beside its builder; the
// list of them is handed down once at start-up (useLevels), so this folder links to no level.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "src/level/autopilot.h"
#include "src/level/machine_table.h"

namespace eng {
class GameObject;
}

constexpr int kLevelCount = 20;

// The weather and time of day a site is played in (its sky, light and haze).
enum class SiteMood { Morning, Noon, Haze, Overcast, Evening, Night };

// What a level does with a piece of shared scenery as it opens.
enum class Show { Unchanged, Shown, Hidden };

// Fills a level's (inactive) root with its vehicle, course, bays, zones and machines.
using LevelBuilder = void (*)(eng::GameObject* root);

struct LevelRow {
  int number = 0;
  const char* title = "";  // the level's name, on its help panel
  const char* help = "";   // the task, as the help panel tells it
  Machine machine = Machine::DumpTruck;
  int timeLimit = 120;     // seconds on the countdown
  int helpPanel = 0;       // the help panel the set-up shows: help<helpPanel>
  Show newRoads = Show::Unchanged, tharRoad = Show::Unchanged, health2 = Show::Unchanged;
  SiteMood mood = SiteMood::Noon;  // a level that makes its own mood keeps it
  LevelBuilder build = nullptr;  // null: the root stays empty
  std::vector<RoutePoint> route;  // the autopilot's way through the level; empty: not drivable yet
  // The objects under the level root that the player heads for, by name, in task order. The
  // current goal is the last listed name with an active object (the nearest, where several
  // share it), so a level reveals its later goals by activating them as the task advances.
  std::vector<std::string> goals;
};

// Hands the levels to the game, once at start-up, before anything asks for a level: one row per
// level, in order.
void useLevels(std::span<const LevelRow> levels);

// Every level, in order: levelTable()[0] is level 1.
std::span<const LevelRow> levelTable();

// The row of level `number`, or null outside 1 to kLevelCount.
const LevelRow* levelRow(int number);

// The levels a player (or the autopilot) can finish today: those with a builder and a route.
std::vector<int> playableLevels();
