// The play scene's level set-up: which root, help panel and scenery each level shows.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/flow/scene_names.h"
#include "src/level/game_manager.h"
#include "src/level/health.h"
#include "src/level/level_table.h"
#include "src/level/time_manager.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;

// A play scene of bare objects: every reference of the set-up assigned, roots inactive.
struct SetupScene {
  // Both pointers are filled by `build`, which runs as the scene's builder, so they are null until
  // the scene has been opened. `helpnew` stays null unless the second help panel was asked for.
  GameManager* gm = nullptr;
  Helpnew* helpnew = nullptr;

  void build(bool withHelpnew) {
    GameObject* host = GameObject::create("GameManager");
    gm = host->addComponent<GameManager>();
    auto make = [](const std::string& name, bool active) {
      GameObject* o = GameObject::create(name);
      o->setActive(active);
      return o;
    };
    gm->Player1 = make("Player1", true);
    gm->player2 = make("player2", true);
    // Panels and level roots are stored by level number, so counting starts at 1 and slot 0 is
    // left unassigned.
    for (int i = 1; i <= kLevelCount; ++i) gm->help[size_t(i)] = make("help" + std::to_string(i), false);
    gm->help9new = make("help9new", true);
    for (int i = 1; i <= GameManager::kLevelRoots; ++i) {
      gm->Level[size_t(i)] = make("Level" + std::to_string(i), false);
      // Each truck is a child of its level's root and is hidden with it. Only the truck of the
      // root that gets shown can be found, which lets a test tell whose vehicle the set-up picked.
      GameObject* truck = GameObject::create("Truck" + std::to_string(i), gm->Level[size_t(i)]);
      truck->setTag("Player");
    }
    // The starting states matter to the checks. What begins active, such as the controls and
    // `Health`, can only read as hidden if the set-up hid it, and what begins inactive, such as
    // `Health2`, can only read as shown if the set-up showed it.
    gm->mobilecontrols = make("mobilecontrols", true);
    gm->NewRoads = make("NewRoads", true);
    gm->TharRoad = make("TharRoad", false);
    gm->Health = make("Health", true);
    gm->Health2 = make("Health2", false);
    if (withHelpnew) {
      helpnew = GameObject::create("Helpnew")->addComponent<Helpnew>();
      helpnew->help = make("firsthelp", false);
      // The same controls object the manager holds, so both help panels act on one set of
      // controls.
      helpnew->controls = gm->mobilecontrols;
    }
  }
};

struct LevelSetup : ::testing::Test {
  test::Harness h;
  SetupScene s;
  void open(int level, bool withHelpnew = false) {
    // The level has to be stored before the scene opens, since the set-up reads it then. A
    // negative level leaves the preference unwritten.
    if (level >= 0) h.prefs.setInt(keys::CurrentLevel, level);
    h.world.registerScene("Play", [this, withHelpnew] { s.build(withHelpnew); });
    h.open("Play");
    h.frames(1);
  }
};

TEST(LevelSetupTable, EachLevelShowsItsRootHelpPanelAndScenery) {
  struct Case {
    int level;
    const char* root;
    const char* helpPanel;
    bool newRoads, tharRoad, health2;
  };
  // TharRoad starts hidden in this scene, so "unchanged" reads as hidden for levels 1 to 4.
  for (Case c : {Case{1, "Level1", "help1", true, false, false}, Case{4, "Level4", "help4", false, false, true},
                 Case{5, "Level5", "help5", false, false, true}, Case{8, "Level8", "help8", true, false, true},
                 Case{11, "Level11", "help10", false, true, false}, Case{15, "Level15", "help10", false, true, false},
                 Case{16, "Level16", "help16", false, false, true}, Case{20, "Level20", "help20", false, false, true}}) {
    test::Harness h;
    SetupScene s;
    h.prefs.setInt(keys::CurrentLevel, c.level);
    h.world.registerScene("Play", [&] { s.build(false); });
    h.open("Play");
    h.frames(1);
    SCOPED_TRACE(c.level);
    // `find` sees active objects only. Every root and panel exists from the start, so a null
    // result means hidden, not absent.
    EXPECT_NE(h.find(c.root), nullptr);
    EXPECT_NE(h.find(c.helpPanel), nullptr);
    EXPECT_EQ(h.find("NewRoads") != nullptr, c.newRoads);
    EXPECT_EQ(h.find("TharRoad") != nullptr, c.tharRoad);
    EXPECT_EQ(h.find("Health2") != nullptr, c.health2);
    EXPECT_EQ(h.find("Health"), nullptr);
    EXPECT_EQ(h.find("mobilecontrols"), nullptr);
    EXPECT_EQ(h.find("Player1"), nullptr);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // For level 11 this must be Truck11, the one tagged vehicle under the root that was just
    // shown.
    EXPECT_EQ(s.gm->Myplayer, h.find("Truck" + std::to_string(c.level)));
    // Finding the right root does not rule out a second one left on, so the active roots are
    // counted as well.
    int roots = 0;
    for (int i = 1; i <= GameManager::kLevelRoots; ++i) roots += h.find("Level" + std::to_string(i)) != nullptr;
    EXPECT_EQ(roots, 1);
  }
}

// Every row of the level table, opened in the real play scene: its root, its help panel, its
// countdown and its scenery, frozen until the panel is dismissed.
TEST(LevelSetupTable, EveryRowOpensInThePlayScene) {
  for (const LevelRow& row : levelTable()) {
    // A new harness for each row keeps the preferences and scene of one level from reaching the
    // next.
    test::Harness h;
    h.prefs.setInt(keys::CurrentLevel, row.number);
    h.open(scenes::MainLevel);
    h.frames(1);
    SCOPED_TRACE(row.number);
    int roots = 0;
    for (int i = 1; i <= kLevelCount; ++i) roots += h.find("Level" + std::to_string(i)) != nullptr;
    EXPECT_EQ(roots, 1);
    EXPECT_NE(h.find("Level" + std::to_string(row.number)), nullptr);
    EXPECT_NE(h.find("help" + std::to_string(row.helpPanel)), nullptr);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // An exact comparison works although a frame has run: the help panel holds the time scale at
    // 0, so that frame takes nothing off the countdown.
    EXPECT_EQ(TimeManager::countdown().guiTime, float(row.timeLimit));
    // An unchanged piece keeps whatever state the play scene gives it, which the row cannot tell,
    // so it is checked only when the row sets it.
    if (row.newRoads != Show::Unchanged) {
      EXPECT_EQ(h.find("NewRoads") != nullptr, row.newRoads == Show::Shown);
    }
    if (row.tharRoad != Show::Unchanged) {
      EXPECT_EQ(h.find("TharRoad") != nullptr, row.tharRoad == Show::Shown);
    }
    EXPECT_EQ(h.find("Health2") != nullptr, row.health2 == Show::Shown);
    // The help panel's picture is the machine the player starts in.
    eng::VehicleController* v = eng::VehicleController::current();
    ASSERT_NE(v, nullptr);
    // Indexed by the enum's value, so the names must stay in the order of `Machine`, and a machine
    // added there needs its name here.
    static const char* const kMachineNames[] = {"DumpTruck",     "RoadRoller", "AsphaltPaver",  "Dozer",
                                                "ConcreteTruck", "PipeTruck",  "ContainerTruck"};
    std::string driven;  // the vehicle and the objects it is part of
    // Collects the names from the vehicle up to its topmost parent, since the machine's name may
    // sit on any of them. The slash after each name makes the match end there: "DumpTruck/" is not
    // found in "DumpTruck2/".
    for (eng::GameObject* p = &v->gameObject(); p; p = p->parent()) driven += p->name() + "/";
    EXPECT_NE(driven.find(std::string(kMachineNames[int(row.machine)]) + "/"), std::string::npos) << driven;
    if (row.build) {
      EXPECT_NE(GameManager::Instance.get()->Myplayer, nullptr) << "a built level has its vehicle";
    }
  }
}

// Every level's tuned values, written out here on their own: a wrong limit, panel, machine, name or
// piece of shared scenery in a level's file shows here, in its row and in the play scene it opens
// (the help panel titled with the level's name, the countdown at its limit).
TEST(LevelSetupTable, EveryLevelOpensWithTheValuesItIsTunedTo) {
  using M = Machine;
  constexpr Show S = Show::Shown, H = Show::Hidden, U = Show::Unchanged;
  struct Case {
    int level;
    const char* title;
    M machine;
    int limit, panel;
    Show newRoads, tharRoad, health2;
  };
  // The columns follow `Case`. Level 11, for example, has 240 seconds, uses panel 10, hides
  // NewRoads, shows TharRoad and hides Health2. Levels 10 to 15 share panel 10; the others use the
  // panel of their own number.
  const Case cases[] = {
      {1, "Depot run", M::DumpTruck, 150, 1, S, U, H},         {2, "Fresh asphalt", M::Roller, 180, 2, H, U, H},
      {3, "Tight bay", M::DumpTruck, 180, 3, H, U, H},         {4, "Excavator load", M::DumpTruck, 180, 4, H, U, S},
      {5, "Hot mix", M::AsphaltPaver, 180, 5, H, H, S},        {6, "Boulder lift", M::Dozer, 200, 6, S, H, H},
      {7, "Concrete pour", M::ConcreteTruck, 200, 7, S, H, S}, {8, "Crate hunt", M::DumpTruck, 150, 8, S, H, S},
      {9, "Unfinished bridge", M::DumpTruck, 200, 9, H, H, S}, {10, "Highway run", M::DumpTruck, 220, 10, H, S, H},
      {11, "Load up", M::DumpTruck, 240, 10, H, S, H},         {12, "Crane lift", M::PipeTruck, 220, 10, H, S, H},
      {13, "Fresh road", M::Roller, 200, 10, H, S, S},         {14, "To the quay", M::ContainerTruck, 220, 10, H, S, H},
      {15, "Yard gates", M::DumpTruck, 240, 10, H, S, H},      {16, "Night pour", M::ConcreteTruck, 180, 16, H, H, S},
      {17, "Mountain haul", M::DumpTruck, 190, 17, H, H, S},   {18, "Detour", M::AsphaltPaver, 200, 18, H, H, S},
      {19, "Landslide", M::Dozer, 200, 19, H, H, S},           {20, "Finale", M::Dozer, 200, 20, H, H, S},
  };
  // The loop visits only the rows written here, so a level added without its row would go
  // unchecked; the count stops the test first.
  ASSERT_EQ(std::size(cases), size_t(kLevelCount));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const LevelRow& row = *levelRow(c.level);
    EXPECT_STREQ(row.title, c.title);
    EXPECT_EQ(row.machine, c.machine);
    EXPECT_EQ(row.timeLimit, c.limit);
    EXPECT_EQ(row.helpPanel, c.panel);
    EXPECT_EQ(row.newRoads, c.newRoads);
    EXPECT_EQ(row.tharRoad, c.tharRoad);
    EXPECT_EQ(row.health2, c.health2);

    test::Harness h;
    h.prefs.setInt(keys::CurrentLevel, c.level);
    h.open(scenes::MainLevel);
    h.frames(1);
    EXPECT_EQ(TimeManager::countdown().guiTime, float(c.limit));
    GameObject* panel = h.find("help" + std::to_string(c.panel));
    ASSERT_NE(panel, nullptr);
    bool titled = false;
    // One text equal to the whole title is enough. This matters most for levels 10 to 15, where
    // the shared panel has to carry the name of the level being played, not of the one it is
    // numbered after.
    for (const eng::Text* text : panel->getComponentsInChildren<eng::Text>()) titled |= text->text == c.title;
    EXPECT_TRUE(titled) << "the help panel carries the level's name";
    // The play scene has the site's roads and no highway until a level says otherwise.
    EXPECT_EQ(h.find("NewRoads") != nullptr, c.newRoads != H);
    EXPECT_EQ(h.find("TharRoad") != nullptr, c.tharRoad == S);
    EXPECT_EQ(h.find("Health2") != nullptr, c.health2 == S);
  }
}

TEST(LevelSetupTable, LevelsWithoutARootRunUnfrozenWithNothingShown) {
  // The numbers just outside 1 to 20 and a negative one. None of them may index a root or a panel,
  // and with no panel to dismiss, time has to keep running or the scene would stay frozen.
  for (int level : {0, 21, -1}) {
    test::Harness h;
    SetupScene s;
    h.prefs.setInt(keys::CurrentLevel, level);
    h.world.registerScene("Play", [&] { s.build(false); });
    h.open("Play");
    h.frames(1);
    SCOPED_TRACE(level);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_NE(h.find("mobilecontrols"), nullptr);
    EXPECT_NE(h.find("Health"), nullptr) << "left as authored";
    // The trucks are in the scene, but each sits under a hidden root, so no vehicle is picked.
    EXPECT_EQ(s.gm->Myplayer, nullptr);
    EXPECT_EQ(h.find("help1"), nullptr);
    EXPECT_EQ(h.find("help10"), nullptr);
  }
}

TEST_F(LevelSetup, DismissingTheHelpRunsTheGameAndShowsTheControls) {
  // Set before opening, so the zero below can only come from the level's set-up and not from a
  // value that was already empty.
  playerHealthbarNew::Health = 0.7f;
  open(3);
  EXPECT_EQ(playerHealthbarNew::Health.get(), 0.0f) << "the pickup meter starts empty";
  // Called by name, the way a button would reach it; the method has to belong to the panel that is
  // open, here level 3's.
  s.gm->callMethod("Help3");
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(h.find("help3"), nullptr);
  EXPECT_NE(h.find("mobilecontrols"), nullptr);
}

TEST_F(LevelSetup, Help14ShowsTheControlsFourSecondsOfGameTimeLater) {
  open(14);
  // Level 14 opens with panel 10, so its own panel is turned on by hand before being dismissed.
  s.gm->help[14]->setActive(true);
  s.gm->callMethod("Help14");
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  // At 3.9 seconds the controls must still be hidden, and 0.2 more passes the four. The delay
  // counts game time, so it can only run out because `Help14` has set the time scale back to 1.
  h.seconds(3.9);
  EXPECT_EQ(h.find("mobilecontrols"), nullptr);
  h.seconds(0.2);
  EXPECT_NE(h.find("mobilecontrols"), nullptr);
}

TEST_F(LevelSetup, TheFirstLevelsSecondHelpPanelFreezesToo) {
  open(1, /*withHelpnew=*/true);
  EXPECT_NE(h.find("help1"), nullptr);
  EXPECT_NE(h.find("firsthelp"), nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  // Both panels freeze the same clock, and dismissing either one restarts it; time does not wait
  // for the other panel to close.
  s.helpnew->callMethod("Help");
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_NE(h.find("help1"), nullptr) << "the other panel stays until it is dismissed";
}

TEST_F(LevelSetup, TheSecondHelpPanelHidesOnOtherLevels) {
  open(2, /*withHelpnew=*/true);
  // The panel starts inactive in this scene, so this checks that nothing turns it on when the
  // level is not the first.
  EXPECT_EQ(h.find("firsthelp"), nullptr);
}

}  // namespace
