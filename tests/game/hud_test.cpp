// The play scene's HUD: what its buttons do through the components they are bound to, the help
// panels, the driving controls under a finger, the meters, and the layout on other screen shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/vehicle/on_screen_controls.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/flow/loading.h"
#include "src/level/autopilot.h"
#include "src/level/bays.h"
#include "src/level/game_manager.h"
#include "src/level/health.h"
#include "src/level/level_table.h"
#include "src/level/pause_menu.h"
#include "src/level/task_progress.h"
#include "src/level/time_manager.h"
#include "src/scenes/hud/hit_feedback.h"
#include "src/scenes/hud/machine_pictures.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/prefabs/vehicles.h"
#include "src/state/prefs_keys.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Rect;
using eng::Vec2;

// The play scene cut down to its level components and the HUD, with empty level roots and, when
// asked, a dump truck on a ground plane outside them.
struct HudScene {
  // These four and `hud` are filled by build(), which runs when the harness opens the scene, so
  // they are null or empty before that.
  GameManager* gm = nullptr;
  Helpnew* helpnew = nullptr;
  pausemenu* pause = nullptr;
  TimeManager* timer = nullptr;
  // Read through the lambda build() hands to level 4's TaskProgress, which captures `this`. A test
  // changes the number here and sees the bar follow a frame later; the HudScene has to stay where
  // it is while its scene is in use.
  float levelFourDone = 0;  // what level 4's task progress reports
  MainLevelHud hud;
  // The truck's settings and `autopilot` are read once, inside build(), so a test has to set them
  // before it opens the scene; a later change does nothing.
  bool truck = false;
  eng::Vec3 truckAt{30, 0, -40};
  float truckYaw = 0;
  bool autopilot = false;

  void build() {
    gm = GameObject::create("GameManager")->addComponent<GameManager>();
    // Levels are numbered from 1 and the number is the index, so slot 0 is left alone. Each root
    // starts inactive.
    for (int n = 1; n <= GameManager::kLevelRoots; ++n) {
      gm->Level[size_t(n)] = GameObject::create("Level" + std::to_string(n));
      gm->Level[size_t(n)]->setActive(false);
    }
    auto* task = gm->Level[4]->addComponent<TaskProgress>();
    task->caption = "Scoops";
    task->measure = [this] { return levelFourDone; };
    if (truck) {
      GameObject* site = GameObject::create("Site");
      prefab::ground(site, "Ground", {0, 0, 0}, {800, 800}, eng::TextureKind::Dirt);
      prefab::dumpTruck(site, "DumpTruck", truckAt, truckYaw);
    }
    GameObject* logic = GameObject::create("LevelLogic");
    helpnew = logic->addComponent<Helpnew>();
    timer = logic->addComponent<TimeManager>();
    pause = logic->addComponent<pausemenu>();
    // The HUD builder takes the manager and the three logic components, so they are made first.
    // The autopilot comes last, once there are panels and buttons for it to work on.
    hud = buildMainLevelHud(gm, helpnew, pause, timer);
    if (autopilot) logic->addComponent<Autopilot>();
  }
};

// A descendant of `root` by name, active or not.
GameObject* below(GameObject* root, const std::string& name) {
  // Depth first: a match deep under the first child is returned before a later child is looked at.
  // `root` itself is not tested, and no match gives null. Names such as HelpOK occur in several
  // panels, so callers start from the one panel they mean.
  for (auto& c : root->children()) {
    if (c->name() == name) return c.get();
    if (GameObject* g = below(c.get(), name)) return g;
  }
  return nullptr;
}

std::vector<std::string> textsUnder(GameObject* root) {
  std::vector<std::string> out;
  // The `true` takes in inactive objects as well, which the tests need when they read the words of
  // a panel that is not showing yet.
  for (eng::Text* t : root->getComponentsInChildren<eng::Text>(true)) out.push_back(t->text);
  return out;
}

// A whole-string match, not a search inside the strings: "MAP" is found only where some text is
// exactly "MAP".
bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The rectangle is in canvas units with y growing upwards, so `y` is the bottom edge and `y +
// height` the top. The object must carry a UIRect, as the pointer is used unchecked.
Rect rectOf(const GameObject* o) { return o->getComponent<eng::UIRect>()->canvasRect(); }
Vec2 centreOf(Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
// The comparisons are strict, so rectangles that merely touch do not overlap: one spanning x 0 to
// 10 and one starting at x 10 fail the test 10 < 10.
bool overlap(Rect a, Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The HUD of `s` built in `h` as level `level` opens, one frame on.
void openHud(test::Harness& h, HudScene& s, int level) {
  // The level is stored before the scene opens because the set-up picks its level, and with it the
  // help panel, while opening. The scene function keeps a reference to `s`, not a copy.
  h.prefs.setInt(keys::CurrentLevel, level);
  h.world.registerScene("HudTest", [&s] { s.build(); });
  h.open("HudTest");
  h.frames(1);
}

// Every level opened in a fresh HUD: `check` gets its row and the help panel it opens with.
void eachLevelsHelpPanel(const std::function<void(const LevelRow&, GameObject*)>& check) {
  // Each level gets its own harness and scene, so nothing carries over from the one before, and
  // the panel pointer is good only during the call. An ASSERT that fails inside `check` leaves
  // just that call; the remaining levels are still tried.
  for (const LevelRow& row : levelTable()) {
    SCOPED_TRACE("level " + std::to_string(row.number));
    test::Harness h;
    HudScene s;
    openHud(h, s, row.number);
    check(row, s.hud.help[size_t(row.helpPanel)]);
  }
}

// A new fixture is made for each test, and the scene is not opened until the test calls open().
// That leaves room to choose the steering mode or the autopilot first.
struct Hud : ::testing::Test {
  test::Harness h;
  HudScene s;

  void open(int level) { openHud(h, s, level); }
  // The level's help panel closed by its OK button, as a player starts a level.
  void startPlaying() {
    // An ASSERT that fails here returns from this helper only, and the calling test runs on. The
    // time scale is checked because a level opens frozen behind its panel, and tests that wait for
    // things to move need the clock at 1.
    ASSERT_TRUE(h.press("HelpOK"));
    h.frames(1);
    ASSERT_EQ(eng::Time::timeScale(), 1.0f);
  }
  eng::UiSystem& ui() { return h.world.module<eng::UiSystem>(); }
  Vec2 screenPoint(Vec2 canvas) {
    // The engine converts rectangles, so the point travels as one of zero size and only its corner
    // is read back.
    Rect r = eng::ui::canvasToScreen({canvas.x, canvas.y, 0, 0});
    return {r.x, r.y};
  }
  Vec2 screenCentre(const GameObject* o) { return screenPoint(centreOf(rectOf(o))); }
};

TEST_F(Hud, PauseFreezesAndShowsTheMenuAndResumeRunsOn) {
  open(3);
  startPlaying();
  // h.find passes over objects that are not showing, so in these tests null means hidden rather
  // than never built: `mobilecontrols` is found here, missing while paused and found again after
  // Resume.
  EXPECT_NE(h.find("mobilecontrols"), nullptr);
  EXPECT_EQ(h.find("ResumeMenuParent"), nullptr);

  // No frame is run between the press and the checks, so the freeze and the swap of menus have to
  // happen within the button's own handler.
  ASSERT_TRUE(h.press("Pause"));
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_NE(h.find("ResumeMenuParent"), nullptr);
  EXPECT_EQ(h.find("Pause"), nullptr);
  EXPECT_EQ(h.find("mobilecontrols"), nullptr);

  ASSERT_TRUE(h.press("Resume"));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(h.find("ResumeMenuParent"), nullptr);
  EXPECT_NE(h.find("Pause"), nullptr);
  EXPECT_NE(h.find("mobilecontrols"), nullptr);
}

TEST(HudSteering, EachChoiceSetsTheModeAndShowsItsControlsAfterAFrame) {
  struct Case {
    const char* button;
    int startMode, mode;
    bool wheelShown;
  };
  // Each case starts in the opposite mode to the one it chooses, so it cannot pass on a button
  // that does nothing.
  for (Case c : {Case{"Steer", eng::kTouchButtons, eng::kSteeringWheel, true},
                 Case{"Arrow", eng::kSteeringWheel, eng::kTouchButtons, false}}) {
    SCOPED_TRACE(c.button);
    test::Harness h;
    HudScene s;
    eng::mobileControlMode = c.startMode;
    h.prefs.setInt(keys::CurrentLevel, 3);
    h.world.registerScene("HudTest", [&] { s.build(); });
    h.open("HudTest");
    h.frames(1);
    ASSERT_TRUE(h.press("HelpOK"));
    h.frames(1);
    // Both sides are booleans: the wheel must be showing before the choice exactly when the choice
    // is going to hide it. For "Arrow", `wheelShown` is false, so the wheel is expected here and
    // gone at the end.
    EXPECT_EQ(h.find("SteeringWheel") != nullptr, !c.wheelShown) << "the other steering before the choice";
    ASSERT_TRUE(h.press("Pause"));
    ASSERT_TRUE(h.press(c.button));
    h.frames(1);
    EXPECT_EQ(eng::mobileControlMode.get(), c.mode);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(h.find("ResumeMenuParent"), nullptr);
    EXPECT_EQ(h.find("SteeringWheel") != nullptr, c.wheelShown);
    EXPECT_EQ(h.find("Left") != nullptr, !c.wheelShown);
    EXPECT_EQ(h.find("Right") != nullptr, !c.wheelShown);
  }
}

TEST(HudPauseMenu, RetryAndHomeLeaveThroughTheLoadingScreen) {
  struct Case {
    const char* button;
    const char* next;
  };
  for (Case c : {Case{"Retry", "MainLevel"}, Case{"Home", "MenuNew"}}) {
    SCOPED_TRACE(c.button);
    test::Harness h;
    HudScene s;
    h.prefs.setInt(keys::CurrentLevel, 3);
    h.world.registerScene("HudTest", [&] { s.build(); });
    h.open("HudTest");
    h.frames(1);
    ASSERT_TRUE(h.press("HelpOK"));
    ASSERT_TRUE(h.press("Pause"));
    ASSERT_TRUE(h.press(c.button));
    // The clock is running again straight after the press, before any frame, while the change of
    // scene is looked for only after the next frame. Loading then holds the name of the scene to
    // go on to.
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    h.frames(1);
    EXPECT_EQ(h.scene(), "Loading");
    EXPECT_EQ(Loading::levelName.get(), c.next);
  }
}

TEST_F(Hud, TheSharedHelpPanelTellsTheTaskOfTheLevelBeingOpened) {
  open(13);
  // Level 13 opens with panel 10, which as built carries level 10's title and task. The set-up has
  // to replace both, so the checks look for the new words and also for the old ones being gone.
  GameObject* shared = s.hud.help[10];
  ASSERT_TRUE(shared->activeSelf());
  std::vector<std::string> texts = textsUnder(shared);
  EXPECT_TRUE(contains(texts, levelRow(13)->title)) << "the level's own name, not a range of levels";
  EXPECT_FALSE(contains(texts, levelRow(10)->title));
  EXPECT_TRUE(contains(texts, levelRow(13)->help));
  EXPECT_FALSE(contains(texts, levelRow(10)->help));
}

TEST(HudHelp, EveryLevelsTaskStandsClearOfItsPanelsStripesAndButton) {
  eng::Font& font = eng::Font::standard();
  ASSERT_TRUE(font.loaded());
  eachLevelsHelpPanel([&](const LevelRow& row, GameObject* panel) {
    GameObject* task = below(panel, "Task");
    ASSERT_NE(task, nullptr);
    const auto* text = task->getComponent<eng::Text>();
    ASSERT_EQ(text->text, row.help);
    Rect stripes = rectOf(below(panel, "TitleStripes")), ok = rectOf(below(panel, "HelpOK"));
    // The glyphs themselves are measured, not the text's rectangle, since long wrapped text can
    // spill out of its box. The start values lie far outside any canvas so that the first glyph
    // replaces both. With stripes at y 400, for example, the highest glyph may reach 380.
    float top = -1e9f, low = 1e9f;
    for (const eng::GlyphQuad& g : font.layout(text->text, text->fontSize, rectOf(task), text->alignment, true)) {
      top = std::max(top, g.box.y + g.box.height);
      low = std::min(low, g.box.y);
    }
    EXPECT_LE(top, stripes.y - 20) << "the text runs up to the stripes";
    EXPECT_GE(low, ok.y + ok.height + 20) << "the text runs down onto the button";
    EXPECT_GE(text->fontSize, 21) << "still readable on a phone";
  });
}

TEST_F(Hud, EveryHelpPanelShowsItsTaskAndItsOkButtonClosesIt) {
  open(0);  // no level: the set-up leaves the panels as built
  struct Case {
    GameObject* panel;
    std::string title, body;
    bool controlsAtOnce;
  };
  std::vector<Case> cases;
  // Every panel is titled with its level's name.
  for (const LevelRow& row : levelTable()) {
    int n = row.number;
    // Level 14 is the one whose controls do not return at once when its panel closes; the check
    // below waits for them.
    cases.push_back({s.hud.help[size_t(n)], row.title, row.help, n != 14});
  }
  // The extra panel of level 9 has no title to look for, and the empty string makes the loop skip
  // that check.
  cases.push_back({s.hud.help9new, "", levelRow(9)->help, true});

  // The manager and the HUD must point at the same panels: the manager is what shows them, while
  // these tests read them through the HUD.
  for (int n = 1; n <= kLevelCount; ++n) EXPECT_EQ(s.gm->help[size_t(n)], s.hud.help[size_t(n)]);
  EXPECT_EQ(s.gm->help9new, s.hud.help9new);
  for (const Case& c : cases) {
    ASSERT_NE(c.panel, nullptr);
    SCOPED_TRACE(c.panel->name());
    EXPECT_FALSE(c.panel->activeSelf()) << "the set-up shows the panel a level needs";
    std::vector<std::string> texts = textsUnder(c.panel);
    if (!c.title.empty()) {
      EXPECT_TRUE(contains(texts, c.title));
    }
    EXPECT_TRUE(contains(texts, c.body));

    // Shown the way the set-up shows it: frozen, the controls hidden.
    eng::Time::setTimeScale(0);
    // With no level open nothing has hidden the controls, so it is done by hand; otherwise finding
    // them after OK would prove nothing. Each pass closes its panel again, which keeps the next
    // pass's OK button the only one showing.
    s.gm->mobilecontrols->setActive(false);
    c.panel->setActive(true);
    h.frames(1);
    GameObject* ok = below(c.panel, "HelpOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(h.find("HelpOK"), ok) << "the only OK button showing";
    ASSERT_TRUE(h.press("HelpOK"));
    EXPECT_FALSE(c.panel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    if (!c.controlsAtOnce) {
      EXPECT_EQ(h.find("mobilecontrols"), nullptr) << "they come a few seconds later";
      h.seconds(4.1);
    }
    EXPECT_NE(h.find("mobilecontrols"), nullptr);
  }
}

// What a machine's picture draws: each part's name and paint, in drawing order.
std::vector<std::string> pictureParts(GameObject* picture) {
  // Two pictures are equal when they have the same parts, paints and order. Positions and sizes
  // are left out, so machines that differ only in where a part sits would count as sharing a
  // picture.
  std::vector<std::string> out;
  for (eng::Graphic* g : picture->getComponentsInChildren<eng::Graphic>(true))
    out.push_back(g->gameObject().name() + "/" + std::to_string(g->color.rgba8()));
  return out;
}

TEST(HudHelpPictures, EachMachineHasItsOwnPictureAndEveryLevelsPanelShowsItsMachine) {
  const Machine machines[] = {Machine::DumpTruck,     Machine::Roller,    Machine::AsphaltPaver,  Machine::Dozer,
                              Machine::ConcreteTruck, Machine::PipeTruck, Machine::ContainerTruck};
  // Holds strings rather than objects, so it outlives the harness in the block below. That harness
  // is gone before the per-level ones are made.
  std::map<Machine, std::vector<std::string>> drawn;
  {
    test::Harness h;
    h.world.registerScene("Pictures", [&] {
      GameObject* canvas = kit::makeCanvas("HUD");
      for (Machine m : machines) {
        GameObject* picture = hud::machinePicture(canvas, {640, 360, 170, 130}, m);
        drawn[m] = pictureParts(picture);
        // Every part inside the picture's box, so it never runs into the task beside it.
        Rect box = rectOf(picture);
        // The picture's descendants are checked whether active or not, with half a unit of slack
        // on each side for rounding: a box starting at x 100 accepts a part starting at 99.5.
        for (eng::UIRect* r : picture->getComponentsInChildren<eng::UIRect>(true)) {
          Rect p = r->canvasRect();
          EXPECT_TRUE(p.x >= box.x - 0.5f && p.x + p.width <= box.x + box.width + 0.5f && p.y >= box.y - 0.5f &&
                      p.y + p.height <= box.y + box.height + 0.5f)
              << int(m) << " " << r->gameObject().name() << " outside the picture";
        }
      }
    });
    h.open("Pictures");
  }
  for (Machine a : machines)
    for (Machine b : machines)
      if (a < b) {
        EXPECT_NE(drawn[a], drawn[b]) << int(a) << " and " << int(b) << " share a picture";
      }

  // The panel a level opens with shows that level's machine, the shared one of the highway levels too.
  eachLevelsHelpPanel([&](const LevelRow& row, GameObject* panel) {
    ASSERT_TRUE(panel->activeSelf());
    GameObject* picture = below(panel, "Machine");
    ASSERT_NE(picture, nullptr);
    // Looking up a machine that is missing from `machines` gives an empty list, which no drawn
    // picture equals. A level with a new kind of machine therefore fails here until the machine is
    // added to that array.
    EXPECT_EQ(pictureParts(picture), drawn[row.machine]);
  });
}

TEST_F(Hud, TheFirstLevelsTwoPanelsStandApartAndBothTakeATap) {
  open(1);
  GameObject* level = s.hud.help[1];
  GameObject* first = s.hud.firstHelp;
  ASSERT_TRUE(level->activeInHierarchy());
  ASSERT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(s.helpnew->help, first);
  EXPECT_FALSE(overlap(rectOf(below(level, "Edge")), rectOf(below(first, "Edge"))));

  GameObject* okLevel = below(level, "HelpOK");
  GameObject* okFirst = below(first, "HelpOK");
  // The hit test returns the object that would receive a tap at that point, so this fails if the
  // other panel, or anything else that takes taps, covers the button.
  EXPECT_EQ(ui().hitTest(screenCentre(okLevel)), okLevel);
  EXPECT_EQ(ui().hitTest(screenCentre(okFirst)), okFirst);
  EXPECT_TRUE(contains(textsUnder(first), "How to drive"));

  // Tapped as a finger would: down and up on the button.
  Vec2 at = screenCentre(okFirst);
  // Both buttons are called HelpOK and h.press has only a name to go by, so the tap is aimed by
  // position.
  ui().pointerDown(0, at);
  ui().pointerUp(0, at);
  h.frames(1);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(level->activeSelf());
  EXPECT_NEAR(centreOf(rectOf(level)).x, eng::ui::kReferenceWidth / 2, 0.5f) << "the panel left alone moves to the middle";

  // The position is worked out again because the remaining panel moved to the middle when the
  // other closed; the old centre would no longer be on its button.
  at = screenCentre(okLevel);
  ui().pointerDown(0, at);
  ui().pointerUp(0, at);
  h.frames(1);
  EXPECT_FALSE(level->activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_NE(h.find("mobilecontrols"), nullptr);
}

// The "how to drive" card stays up while the clock runs, so it leaves the middle of the screen
// (the road ahead of the truck) and every control clear, and the controls take their taps.
TEST_F(Hud, TheHowToDriveCardLeavesTheRoadAndEveryControlClear) {
  open(1);
  GameObject* level = s.hud.help[1];
  GameObject* first = s.hud.firstHelp;
  Vec2 at = screenCentre(below(level, "HelpOK"));
  // The opposite order to the test above: the level's panel is closed first, which leaves the
  // driving card up during play.
  ui().pointerDown(0, at);
  ui().pointerUp(0, at);
  h.frames(1);
  ASSERT_FALSE(level->activeSelf());
  ASSERT_TRUE(first->activeInHierarchy());
  ASSERT_EQ(eng::Time::timeScale(), 1.0f) << "the clock runs with the card up";
  Rect card = rectOf(below(first, "Edge"));
  EXPECT_LT(card.x + card.width, eng::ui::kReferenceWidth / 3) << "the middle of the screen is free";
  for (const char* part : {"Accelerator", "Brake", "Left", "Right", "Speedometer", "TimerBox", "Pause"}) {
    SCOPED_TRACE(part);
    GameObject* o = h.find(part);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(overlap(card, rectOf(o))) << "under the card";
    // Parts without a Button, such as readouts, only have to be clear of the card; the tap test
    // applies to those that have one.
    if (o->getComponent<eng::Button>()) {
      EXPECT_EQ(ui().hitTest(screenCentre(o)), o) << "takes a tap";
    }
  }
  GameObject* ok = below(first, "HelpOK");
  EXPECT_EQ(ui().hitTest(screenCentre(ok)), ok);
  // The wheel, picked instead of the arrows, is clear of it too.
  eng::mobileControlMode = eng::kSteeringWheel;
  // The controls follow the mode on the next frame, so the wheel cannot be found before it.
  h.frames(1);
  GameObject* wheel = h.find("SteeringWheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(overlap(card, rectOf(wheel))) << "the wheel under the card";
}

TEST_F(Hud, TheAutopilotClosesBothPanelsOfTheFirstLevel) {
  s.autopilot = true;
  open(1);
  h.frames(3);
  EXPECT_EQ(h.find("HelpOK"), nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_NE(h.find("mobilecontrols"), nullptr);
}

TEST_F(Hud, HoldingAControlHoldsItsInputUntilLetGo) {
  open(3);
  startPlaying();
  using Field = bool eng::OnScreenControls::*;
  struct Case {
    const char* name;
    Field field;
  };
  const Case cases[] = {{"Accelerator", &eng::OnScreenControls::accelerator},
                        {"Brake", &eng::OnScreenControls::brake},
                        {"Left", &eng::OnScreenControls::left},
                        {"Right", &eng::OnScreenControls::right}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = h.find(c.name);
    ASSERT_NE(o, nullptr);
    Vec2 at = screenCentre(o);
    ui().pointerDown(1, at);
    h.frames(2);
    const eng::OnScreenControls& held = eng::onScreenControls.get();
    // Comparing the member pointers gives true only for the control under the finger, so that flag
    // must be set and the other three clear. With a finger on Brake the expected values are false,
    // true, false, false.
    for (const Case& other : cases) EXPECT_EQ(held.*other.field, other.field == c.field) << other.name;
    ui().pointerUp(1, at);
    h.frames(1);
    EXPECT_FALSE(eng::onScreenControls.get().*c.field);
  }
}

TEST_F(Hud, DraggingTheWheelRoundSteersAndTurnsItsPicture) {
  // Set before the scene opens, so the wheel is the steering on screen from the start.
  eng::mobileControlMode = eng::kSteeringWheel;
  open(3);
  startPlaying();
  GameObject* wheel = h.find("SteeringWheel");
  ASSERT_NE(wheel, nullptr);
  auto topLeftCorner = [&] {
    // Where the top left corner of the wheel's picture is drawn now.
    eng::DrawList list;
    wheel->getComponent<eng::Graphic>()->draw(list, rectOf(wheel), eng::ui::canvasScale());
    // The corner is recognised by its texture coordinates, u 0 and v 1, which stay with it however
    // the wheel is turned, while its position shows where the turn has taken it.
    for (const eng::UiVertex& v : list.vertices)
      if (v.uv.x == 0 && v.uv.y == 1) return v.position;
    ADD_FAILURE() << "no corner drawn";
    return Vec2{};
  };
  Rect r = rectOf(wheel);
  Vec2 c = screenPoint(centreOf(r));
  Vec2 corner = topLeftCorner();
  EXPECT_LT(corner.x, c.x);
  EXPECT_GT(corner.y, c.y);

  // From twelve o'clock round to three: a quarter turn to the right.
  ui().pointerDown(2, screenPoint({r.x + r.width / 2, r.y + r.height * 0.9f}));
  // The drag goes by way of the diagonal. Measured from the centre in fractions of the wheel's
  // size, the points are (0, 0.4), (0.35, 0.35) and (0.4, 0): 0, 45 and 90 degrees clockwise from
  // the top.
  ui().pointerMove(2, screenPoint({r.x + r.width * 0.85f, r.y + r.height * 0.85f}));
  ui().pointerMove(2, screenPoint({r.x + r.width * 0.9f, r.y + r.height / 2}));
  h.frames(1);
  EXPECT_NEAR(eng::onScreenControls.get().wheelAngle, 90, 1);
  // A quarter turn clockwise takes an offset of (-a, a) from the centre to (a, a): x changes sign
  // and y stays above the centre, which the two checks below look for.
  corner = topLeftCorner();
  EXPECT_GT(corner.x, c.x) << "turned clockwise, the top left corner comes to the top right";
  EXPECT_GT(corner.y, c.y);
  ui().pointerUp(2, screenPoint({r.x + r.width * 0.9f, r.y + r.height / 2}));
}

TEST_F(Hud, TheCornerMapHidesAndShowsWithItsButtonAndComesBackWithTheSteeringChoice) {
  open(2);
  startPlaying();
  GameObject* map = s.hud.cornerMap;
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->activeInHierarchy());
  ASSERT_TRUE(h.press("MapToggle"));
  h.frames(1);
  EXPECT_FALSE(map->activeSelf());
  EXPECT_TRUE(contains(textsUnder(h.find("MapToggle")), "MAP")) << "the button now offers the map";
  ASSERT_TRUE(h.press("MapToggle"));
  h.frames(1);
  EXPECT_TRUE(map->activeSelf());
  // Hidden once more, so that the steering choice has something to bring back.
  ASSERT_TRUE(h.press("MapToggle"));
  ASSERT_TRUE(h.press("Pause"));
  h.frames(1);
  ASSERT_TRUE(h.press("Steer"));
  h.frames(1);
  EXPECT_TRUE(map->activeSelf()) << "the pause menu's steering choice shows the map again";
  EXPECT_TRUE(contains(textsUnder(h.find("MapToggle")), "HIDE"));
}

TEST_F(Hud, TheLastTenSecondsTurnTheTimerRedAndTickOnceASecond) {
  open(2);
  startPlaying();
  eng::Text* digits = s.timer->TimerText;
  // A copy, since the colour of the digits themselves changes later.
  const eng::Color calm = digits->color;
  TimeManager::countdown().guiTime = 30;
  h.seconds(1);
  int sounds = eng::Audio::activeSounds();
  EXPECT_EQ(digits->color.r, calm.r);
  EXPECT_EQ(digits->color.b, calm.b) << "calm with half a minute left";

  TimeManager::countdown().guiTime = 10.5f;  // 00:11, then 00:10 half a second on
  // From 10.5 the countdown passes 10 after 0.5 seconds, 9 after 1.5 and 8 after 2.5, and stops at
  // about 7.4. The next tick, at 7, would need 3.5 seconds, so the extra 0.1 does not bring in a
  // fourth.
  h.seconds(3.1);
  EXPECT_EQ(eng::Audio::activeSounds() - sounds, 3) << "ticks at 10, 9 and 8 seconds left";
  EXPECT_GT(digits->color.r, 0.85f);
  EXPECT_LT(digits->color.b, 0.5f) << "red";

  ASSERT_TRUE(h.press("Pause"));
  h.frames(1);
  // Counted afresh once paused. With about 7.4 seconds left, two running seconds would pass 7 and
  // 6 and add two ticks, so an unchanged count shows the clock stood still.
  sounds = eng::Audio::activeSounds();
  h.seconds(2);
  EXPECT_EQ(eng::Audio::activeSounds(), sounds) << "a paused countdown stands still, and so do its ticks";
}

TEST_F(Hud, TheTimerAndTheTaskMeterShowTheirComponents) {
  open(4);  // a level with a task bar
  h.frames(1);
  ASSERT_NE(s.timer->TimerText, nullptr);
  EXPECT_EQ(s.timer->TimerText->gameObject().name(), "Timer");
  int limit = TimeManager::limitFor(4);
  // Whole minutes and the seconds left over: a limit of 150 would be shown from 2 and 30.
  EXPECT_EQ(s.timer->TimerText->text, TimeManager::format(limit / 60, limit % 60));

  ASSERT_NE(h.find("Health2"), nullptr);
  GameObject* fill = below(h.find("Health2"), "BarFill");
  ASSERT_NE(fill, nullptr);
  EXPECT_TRUE(contains(textsUnder(h.find("Health2")), "Scoops")) << "the level's own caption";
  EXPECT_EQ(fill->getComponent<eng::Image>()->fillAmount, 0.0f);
  // The number goes through the `measure` lambda to the task's progress and from there to the bar,
  // one frame later. The 7 further down checks that the fill is held at 1.
  s.levelFourDone = 0.4f;
  h.frames(1);
  EXPECT_FLOAT_EQ(fill->getComponent<eng::Image>()->fillAmount, 0.4f);
  s.levelFourDone = 7;
  h.frames(1);
  EXPECT_FLOAT_EQ(fill->getComponent<eng::Image>()->fillAmount, 1.0f) << "never past full";
}

TEST(HudHealthBar, ALevelsOwnBarShowsItsHealthInTheTopLeftCorner) {
  test::Harness h;
  playerHealthbar* bar = nullptr;
  eng::Screen::setSize(2400, 1080);  // a wide phone: the corner is not where the layout's is
  h.world.registerScene("HudTest", [&] {
    GameObject* canvas = GameObject::create("LevelCanvas");
    canvas->addComponent<eng::Canvas>();
    bar = canvas->addComponent<playerHealthbar>();
    EXPECT_EQ(buildHealthBar(canvas, bar)->name(), "HealthBar");
  });
  h.open("HudTest");
  h.frames(1);
  ASSERT_NE(bar->HealthBar, nullptr);
  EXPECT_FLOAT_EQ(bar->HealthBar->fillAmount, 1.0f);
  // A static value that belongs to no one bar. It counts out of 100, so 25 fills a quarter.
  playerHealthbar::Health = 25;
  h.frames(1);
  EXPECT_FLOAT_EQ(bar->HealthBar->fillAmount, 0.25f);
  Rect r = rectOf(h.find("HealthBar"));
  Vec2 canvas = eng::ui::canvasSize();
  EXPECT_LT(r.x, 60);
  EXPECT_GT(r.y + r.height, canvas.y - kit::kTopStrip - 30) << "just below the banner strip";
  EXPECT_GT(r.x, 0);
  EXPECT_LE(r.y + r.height, canvas.y - kit::kTopStrip);
}

TEST(HudLayout, EachPartKeepsToItsCornerOnEveryScreenShape) {
  // Each value is its own bit, so a part can be held to several sides at once: Right | Bottom is 6
  // and Top | CentreX is 24.
  enum Side { Left = 1, Right = 2, Bottom = 4, Top = 8, CentreX = 16 };
  struct Part {
    const char* name;
    int sides;
  };
  const Part parts[] = {{"Accelerator", Right | Bottom}, {"Brake", Right | Bottom},  {"Left", Left | Bottom},
                        {"Right", Left | Bottom},        {"Pause", Right | Top},     {"TimerBox", Top | CentreX},
                        {"Speedometer", Bottom | CentreX}, {"Health", Left | Top},   {"Health2", Left | Top}};
  struct Gaps {
    float left, right, bottom, top, centre;
  };
  // Builds the HUD afresh at one screen size and returns plain distances, in the order of `parts`,
  // so results from different sizes can be compared after their scenes are gone.
  auto gapsAt = [&](int w, int hgt) {
    test::Harness h;
    HudScene s;
    eng::Screen::setSize(w, hgt);
    h.prefs.setInt(keys::CurrentLevel, 0);  // nothing hidden
    h.world.registerScene("HudTest", [&] { s.build(); });
    h.open("HudTest");
    h.frames(1);
    Vec2 canvas = eng::ui::canvasSize();
    std::vector<Gaps> out;
    std::vector<Rect> rects;
    for (const Part& p : parts) {
      GameObject* o = h.find(p.name);
      if (!o) {
        ADD_FAILURE() << p.name << " not showing";
        // An empty entry keeps the result in step with `parts`, so later parts are still compared
        // with their own reference.
        out.push_back({});
        continue;
      }
      Rect r = rectOf(o);
      rects.push_back(r);
      // On a canvas 1280 wide, a part at x 1100 and 150 wide has a right gap of 1280 - 1100 - 150
      // = 30. Its centre is at 1175, so its `centre` is 535; a part in the middle has 0.
      out.push_back({r.x, canvas.x - r.x - r.width, r.y, canvas.y - r.y - r.height, centreOf(r).x - canvas.x / 2});
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(overlap(rects[i], rects[j])) << parts[i].name << " and " << parts[j].name << " at " << w << "x" << hgt;
    return out;
  };
  std::vector<Gaps> reference = gapsAt(1280, 720);
  for (size_t i = 0; i < std::size(parts); ++i) {
    SCOPED_TRACE(parts[i].name);
    const Gaps& g = reference[i];
    for (float gap : {g.left, g.right, g.bottom, g.top}) EXPECT_GE(gap, 20) << "inside the screen with a margin";
  }
  // One shape wider than the reference, one narrower, and one of the same shape with twice the
  // pixels. Only the sides a part is held to are compared, since the distances to the others
  // change with the canvas.
  for (auto [w, hgt] : {std::pair{2400, 1080}, {1024, 768}, {2560, 1440}}) {
    std::vector<Gaps> now = gapsAt(w, hgt);
    for (size_t i = 0; i < std::size(parts); ++i) {
      SCOPED_TRACE(std::string(parts[i].name) + " at " + std::to_string(w) + "x" + std::to_string(hgt));
      const Gaps &g = now[i], &ref = reference[i];
      int sides = parts[i].sides;
      if (sides & Left) {
        EXPECT_NEAR(g.left, ref.left, 0.5f);
      }
      if (sides & Right) {
        EXPECT_NEAR(g.right, ref.right, 0.5f);
      }
      if (sides & Bottom) {
        EXPECT_NEAR(g.bottom, ref.bottom, 0.5f);
      }
      if (sides & Top) {
        EXPECT_NEAR(g.top, ref.top, 0.5f);
      }
      if (sides & CentreX) {
        EXPECT_NEAR(g.centre, 0, 0.5f);
      }
    }
  }
}

// The HUD over a dump truck on open ground, outside every level.
struct HudVehicle : ::testing::Test {
  test::Harness h;
  HudScene s;
  void SetUp() override {
    // Set before the scene opens, because build() is what places the truck.
    s.truck = true;
    h.prefs.setInt(keys::CurrentLevel, 0);
    h.world.registerScene("HudTest", [this] { s.build(); });
    h.open("HudTest");
    h.frames(2);
  }
};

TEST_F(HudVehicle, TheControlsOnScreenShowWhatTheKeysAndTheStickTellTheTruck) {
  eng::Input& in = eng::Input::get();
  auto pressed = [&] {
    return std::vector<bool>{s.hud.accelerator->looksPressed(), s.hud.brake->looksPressed(),
                             s.hud.left->looksPressed(), s.hud.right->looksPressed()};
  };
  EXPECT_EQ(pressed(), (std::vector<bool>{false, false, false, false}));
  in.setKey(eng::Key::W, true);
  in.setKey(eng::Key::Left, true);
  h.frames(3);
  EXPECT_EQ(pressed(), (std::vector<bool>{true, false, true, false})) << "gas and left, as the keys hold them";
  EXPECT_FALSE(s.hud.accelerator->held()) << "no finger on it: the pedal only shows the key";
  in.setKey(eng::Key::W, false);
  in.setKey(eng::Key::Left, false);
  in.setKey(eng::Key::S, true);
  h.frames(3);
  EXPECT_EQ(pressed(), (std::vector<bool>{false, true, false, false}));
  in.setKey(eng::Key::S, false);

  // With the wheel on screen, a stick pushed right turns it to full lock, and it steers nothing itself.
  eng::mobileControlMode = eng::kSteeringWheel;
  in.setPadAxis(eng::PadAxis::LeftX, 1);
  h.frames(3);
  // Where the wheel's own x axis points after the turn gives its angle. Counter-clockwise is
  // positive, so full lock to the right reads as minus maxAngle. atan2 wraps at 180 degrees, so
  // the reading holds for a maxAngle below that.
  eng::Vec3 right = s.hud.wheel->transform().rotation() * eng::Vec3::right();
  EXPECT_NEAR(std::atan2(right.y, right.x) * eng::kRad2Deg, -s.hud.wheel->maxAngle, 1) << "turned clockwise";
  EXPECT_EQ(s.hud.wheel->angle(), 0);
  in.setPadAxis(eng::PadAxis::LeftX, 0);
  h.frames(3);
  right = s.hud.wheel->transform().rotation() * eng::Vec3::right();
  EXPECT_NEAR(right.y, 0, 1e-3f) << "back to centre with the stick";
  EXPECT_EQ(pressed(), (std::vector<bool>{false, false, false, false}));
}

// The pedal that lights is the one pushed, whatever the truck makes of it: the brake held to
// reverse lights BRAKE though it drives the truck backwards, and the gas while the truck still
// rolls backwards lights GAS though it brakes it.
TEST_F(HudVehicle, ThePedalThatLightsIsTheOnePushedNotWhatTheTruckMakesOfIt) {
  eng::Input& in = eng::Input::get();
  eng::VehicleController* v = eng::VehicleController::current();
  ASSERT_NE(v, nullptr);
  // The speed along the truck's nose, so it is negative while the truck rolls backwards.
  auto backwards = [&] { return dot(v->body()->velocity(), v->transform().forward()); };
  auto lit = [&] { return std::pair{s.hud.accelerator->looksPressed(), s.hud.brake->looksPressed()}; };
  in.setKey(eng::Key::Down, true);
  // Waits until the truck is well under way in reverse, past 1.5, so that it is still rolling back
  // faster than 0.5 after the two frames on the gas below.
  ASSERT_TRUE(h.runUntil([&] { return v->isReversing() && backwards() < -1.5f; }, 10));
  EXPECT_EQ(lit(), std::pair(false, true)) << "reversing on the brake pedal";
  EXPECT_GT(v->throttle(), 0) << "the engine drives it";
  in.setKey(eng::Key::Down, false);
  in.setKey(eng::Key::Up, true);
  h.frames(2);
  ASSERT_LT(backwards(), -0.5f) << "still rolling backwards";
  EXPECT_TRUE(v->isBraking()) << "the gas brakes it";
  EXPECT_EQ(lit(), std::pair(true, false)) << "gas while rolling backwards";
  in.setKey(eng::Key::Up, false);
  h.frames(2);
  EXPECT_EQ(lit(), std::pair(false, false));
}

// A steer button lights while it steers and goes back after; inside its rim it is drawn as the
// colour its face, ring and light give, without blending (what keeps the HUD cheap on a software
// GPU: a translucent face or a layer that no longer lies on one would blend the whole button).
TEST_F(HudVehicle, ASteerButtonLightsWhileItSteersAndIsDrawnUnblendedInside) {
  ASSERT_TRUE(s.hud.left->gameObject().activeInHierarchy());
  Rect r = rectOf(&s.hud.left->gameObject());
  Rect px = eng::ui::canvasToScreen({r.x + 20, r.y + 60, 0, 0});  // on the ring, off the gloss and arrow
  Vec2 p{px.x, px.y};
  // The colour and blending of the topmost piece drawn over `p`.
  auto topmost = [&] {
    eng::DrawList list;
    for (eng::Canvas* c : h.world.module<eng::UiSystem>().canvases()) c->build(list);
    // Tells which side of the line from a to b the point q lies on: with a (0,0), b (1,0) and q
    // (0,1) it gives 1, and -1 for q (0,-1).
    auto side = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    // If nothing is drawn over the point this stays not opaque, and the first check below fails.
    // Otherwise each later triangle that covers the point replaces the earlier one, since later
    // pieces are drawn on top.
    std::pair<uint32_t, bool> top{0, false};
    for (const eng::UiCommand& c : list.commands)
      for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 3) {
        Vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
             d = list.vertices[list.indices[i + 2]].position;
        float s1 = side(a, b, p), s2 = side(b, d, p), s3 = side(d, a, p);
        // The point is inside when all three signs agree. Both directions are accepted because
        // triangles may be wound either way, and a point on an edge counts as inside.
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0))
          top = {list.vertices[list.indices[i]].color, c.opaque};
      }
    return top;
  };
  // Red plus green minus twice blue, with red in the lowest byte. Any grey gives 0 and (255, 200,
  // 0) gives 455, so a button turning yellow scores higher while one that merely brightens evenly
  // does not.
  auto yellowness = [](uint32_t rgba) { return int(rgba & 0xff) + int(rgba >> 8 & 0xff) - 2 * int(rgba >> 16 & 0xff); };
  auto rest = topmost();
  EXPECT_TRUE(rest.second) << "drawn blended";
  eng::Input& in = eng::Input::get();
  in.setKey(eng::Key::Left, true);
  h.frames(3);
  auto lit = topmost();
  EXPECT_TRUE(lit.second) << "drawn blended while lit";
  EXPECT_GT(yellowness(lit.first), yellowness(rest.first) + 60) << "not lit while steering";
  in.setKey(eng::Key::Left, false);
  h.frames(3);
  EXPECT_EQ(topmost(), rest) << "still lit after";
}

TEST_F(HudVehicle, TheSpeedometerFollowsTheCurrentMachine) {
  eng::VehicleController* v = eng::VehicleController::current();
  ASSERT_NE(v, nullptr);
  v->programmaticInput.throttle = 1;
  h.seconds(2);
  // Makes sure the truck is really moving; at a standstill a readout stuck at 0 would pass.
  ASSERT_GT(v->speedKmh(), 3);
  h.frames(1);
  // The speed over the ground, which on open ground is the body's own within a little lag.
  EXPECT_EQ(s.hud.speed->text, std::to_string(std::lround(v->groundSpeedKmh())));
  EXPECT_NEAR(v->groundSpeedKmh(), v->speedKmh(), 0.15f * v->speedKmh());
}

}  // namespace

// Every line the hint plate under the timer and the plate where the pedals were can carry stays
// inside its plate: a long one ran past the plate's edge onto the site.
TEST_F(Hud, EveryHintAndWaitLineFitsItsPlate) {
  open(1);
  eng::Font& font = eng::Font::standard();
  ASSERT_TRUE(font.loaded());
  // The lines are measured straight from their constants, without being brought up on screen. A
  // new hint or wait line is covered only once it is listed here.
  struct Case {
    const char* label;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"DriveHintText",
       {hud::kCarHitText, hud::kObstacleHitText, hud::kContainerHitText, hud::kBlockedText,
        hud::kBlockedBackingText, kDriveInText, kBackInText, kSteerLeftText, kSteerRightText,
        kDriveStraightInText, kEntranceAheadText, kEntranceBehindText, kEntranceLeftText,
        kEntranceRightText, kGoRoundText}},
      {"WaitLineText", {hud::kLoadingWaitText, hud::kMachinesWaitText}},
  };
  GameObject* root = s.hud.root;
  for (const Case& c : cases) {
    // The search also finds inactive objects, so it does not matter whether a plate is showing
    // when the level opens.
    GameObject* label = below(root, c.label);
    ASSERT_NE(label, nullptr) << c.label;
    const auto* text = label->getComponent<eng::Text>();
    // The plate is the label's parent. The line must leave 16 units of its width free, which is 8
    // on either side of a centred line.
    float room = rectOf(label->parent()).width;  // the plate the line is centred on
    for (const char* line : c.lines)
      EXPECT_LE(font.width(line, text->fontSize), room - 16) << '"' << line << "\" runs past its plate";
  }
}
