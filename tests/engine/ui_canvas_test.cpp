// Canvas layout and hit tests at several window sizes, and presses through both input paths.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/engine/scenes/render_test_scene.h"

using namespace eng;
using testscene::uiElement;

namespace {

// Counts clicks by the text argument its buttons send.
class Clicks : public Behaviour {
 public:
  Clicks() { method("Pressed", &Clicks::pressed); }
  void pressed(const std::string& a) { log.push_back(a); }
  std::vector<std::string> log;
};

struct Menu {
  Clicks* clicks = nullptr;
};

// A full-screen backdrop, two overlapping buttons (the later on top), a label over the first,
// a hidden button, a corner button anchored top right, and a scroll list of buttons.
void buildMenu(Menu* menu) {
  GameObject* root = GameObject::create("Canvas");
  root->addComponent<Canvas>();
  menu->clicks = root->addComponent<Clicks>();
  auto button = [&](const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = uiElement(name, parent, pos, size);
    o->addComponent<Image>(Color::white());
    auto* b = o->addComponent<Button>();
    b->onClick = {menu->clicks, "Pressed", name};
    return o;
  };
  uiElement("Backdrop", root, {640, 360}, {1280, 720})->addComponent<Image>(Color::black());
  button("Under", root, {400, 360}, {200, 100});
  button("Over", root, {500, 360}, {200, 100});
  uiElement("Caption", root, {330, 360}, {60, 40})->addComponent<Text>("Go");
  button("Hidden", root, {900, 200}, {100, 100})->setActive(false);
  GameObject* corner = button("Corner", root, {1230, 670}, {80, 80});
  corner->getComponent<UIRect>()->anchor = Vec2{1, 1};

  GameObject* view = uiElement("List", root, {1000, 360}, {200, 200});
  view->addComponent<Image>(Color(0, 0, 0, 0.3f));
  auto* scroll = view->addComponent<ScrollRect>();
  view->getComponent<UIRect>()->clipChildren = true;
  GameObject* content = uiElement("Content", view, {1000, 160}, {200, 600});
  content->getComponent<UIRect>()->pivot = {0.5f, 0};
  content->transform().setPosition({1000, 460 - 600, 0});  // top edge at the window's top
  scroll->content = content;
  for (int i = 0; i < 6; ++i) button(("Row" + std::to_string(i)).c_str(), content, {1000, 410.0f - float(i) * 100}, {180, 90});
}

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::get().reset();
    world.registerScene("Menu", [this] { buildMenu(&menu); });
  }
  void TearDown() override {
    Input::get().reset();
  }
  void open(int w, int h) {
    Screen::setSize(w, h);
    world.loadSceneNow("Menu");
    world.frame(1.0f / 60);  // canvases start, then see events
  }
  // A canvas point at the reference layout, moved by `anchor`'s share of the extra room.
  Vec2 screenAt(Vec2 canvas, Vec2 anchor = {0.5f, 0.5f}) {
    Vec2 extra = ui::canvasSize() - Vec2{1280, 720};
    return Vec2{canvas.x + anchor.x * extra.x, canvas.y + anchor.y * extra.y} * ui::canvasScale();
  }
  std::string hit(Vec2 screen) {
    GameObject* o = world.module<UiSystem>().hitTest(screen);
    return o ? o->name() : "";
  }
  void step() {
    world.frame(1.0f / 60);
    Input::get().beginFrame();
  }
  void event(InputEvent::Type t, Vec2 at, int pointer = 0) { world.pushInputEvent({t, 0, pointer, at, {}, {}}); }

  World world;
  Menu menu;
};

TEST(CanvasScale, MatchesTheSmallerSideSoTheLayoutAlwaysFits) {
  struct Case {
    int w, h;
    float scale, canvasW, canvasH;
  } cases[] = {
      {1280, 720, 1, 1280, 720},  {2560, 1440, 2, 1280, 720}, {2400, 1080, 1.5f, 1600, 720},
      {1024, 768, 0.8f, 1280, 960}, {640, 360, 0.5f, 1280, 720},
  };
  World world;
  for (const Case& c : cases) {
    Screen::setSize(c.w, c.h);
    EXPECT_FLOAT_EQ(ui::canvasScale(), c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(ui::canvasSize().x, c.canvasW) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(ui::canvasSize().y, c.canvasH) << c.w << "x" << c.h;
  }
}

TEST_F(CanvasTest, AnchorsShareOutTheExtraRoomAndChildrenFollowTheirParent) {
  open(2400, 1080);  // 1600 x 720 canvas: 320 units wider than the layout
  auto rectOf = [](const char* n) { return GameObject::find(n)->getComponent<UIRect>()->canvasRect(); };
  EXPECT_FLOAT_EQ(rectOf("Corner").x, 1230 - 40 + 320);   // anchored top right: keeps its margin
  EXPECT_FLOAT_EQ(rectOf("Under").x, 400 - 100 + 160);    // centre anchored: stays centred
  EXPECT_FLOAT_EQ(rectOf("Row0").x, 1000 - 90 + 160);     // follows its list
  // The transform still holds the layout position: tweens move that.
  EXPECT_FLOAT_EQ(GameObject::find("Corner")->transform().position().x, 1230);
}

TEST_F(CanvasTest, HitTestPicksTheTopmostTargetAtEveryWindowSize) {
  for (auto [w, h] : {std::pair{1280, 720}, {2560, 1440}, {2400, 1080}, {1024, 768}}) {
    open(w, h);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    EXPECT_EQ(hit(screenAt({330, 360})), "Under");    // the label takes no pointers: through to its button
    EXPECT_EQ(hit(screenAt({450, 360})), "Over");     // both overlap here: the later one is on top
    EXPECT_EQ(hit(screenAt({900, 200})), "Backdrop"); // a hidden button is not there
    EXPECT_EQ(hit(screenAt({1230, 670}, {1, 1})), "Corner");
    EXPECT_EQ(hit(screenAt({1000, 410})), "Row0");
    EXPECT_EQ(hit(screenAt({1000, 210})), "Backdrop");  // Row2 lies there, clipped below the list
    EXPECT_EQ(hit(screenAt({5, 5})), "Backdrop");
  }
}

TEST_F(CanvasTest, PressesReachButtonsThroughEventsTouchesOrBoth) {
  open(2560, 1440);
  Vec2 over = screenAt({560, 360}), under = screenAt({330, 360});
  // An input event pair.
  event(InputEvent::Type::PointerDown, over);
  event(InputEvent::Type::PointerUp, over);
  step();
  // A touch tapped within one frame.
  Input::get().touchBegan(3, under);
  Input::get().touchEnded(3, under);
  step();
  // The app feeds both paths from the same SDL event: still one click.
  Input::get().touchBegan(0, over);
  event(InputEvent::Type::PointerDown, over);
  step();
  Input::get().touchEnded(0, over);
  event(InputEvent::Type::PointerUp, over);
  step();
  EXPECT_EQ(menu.clicks->log, (std::vector<std::string>{"Over", "Under", "Over"}));
}

TEST_F(CanvasTest, ButtonHeldWhileDownClicksOnlyWhenReleasedOverIt) {
  open(1280, 720);
  auto* b = GameObject::find("Under")->getComponent<Button>();
  Input::get().touchBegan(1, screenAt({330, 360}));
  step();
  EXPECT_TRUE(b->held());
  Input::get().touchMoved(1, screenAt({330, 600}));  // slid off: still held, like a pedal
  step();
  EXPECT_TRUE(b->held());
  Input::get().touchEnded(1, screenAt({330, 600}));
  step();
  EXPECT_FALSE(b->held());
  EXPECT_TRUE(menu.clicks->log.empty());
}

TEST_F(CanvasTest, ClickByNameDoesWhatATapDoesAndNothingWhenItCannot) {
  open(1280, 720);
  EXPECT_TRUE(ui::click("Under"));
  GameObject::find("Over")->getComponent<Button>()->interactable = false;
  EXPECT_FALSE(ui::click("Over"));
  GameObject::find("Corner")->getComponent<Button>()->setEnabled(false);
  EXPECT_FALSE(ui::click("Corner"));
  EXPECT_FALSE(ui::click("Hidden"));  // inactive: not found
  // A tap on a button that cannot click is swallowed by it, not passed to the one below.
  event(InputEvent::Type::PointerDown, screenAt({450, 360}));
  event(InputEvent::Type::PointerUp, screenAt({450, 360}));
  step();
  EXPECT_EQ(menu.clicks->log, (std::vector<std::string>{"Under"}));
}

TEST_F(CanvasTest, AClickThatRunsAHandlerClicksAudiblyAndAPedalStaysQuiet) {
  open(1280, 720);
  Audio::reset();
  EXPECT_TRUE(ui::click("Under"));
  EXPECT_EQ(Audio::activeSounds(), 1);
  auto* pedal = GameObject::find("Over")->getComponent<Button>();
  pedal->onClick = {};  // held, never bound: the accelerator
  EXPECT_TRUE(pedal->click());
  EXPECT_EQ(Audio::activeSounds(), 1);
}

TEST_F(CanvasTest, DragStartedOnAListButtonScrollsInsteadOfClicking) {
  open(1280, 720);
  GameObject* content = GameObject::find("Content");
  float y0 = content->transform().position().y;
  Vec2 p = screenAt({1000, 410});
  event(InputEvent::Type::PointerDown, p);
  step();
  for (int i = 1; i <= 5; ++i) {
    event(InputEvent::Type::PointerMove, p + Vec2{0, 30.0f * float(i)});
    step();
  }
  event(InputEvent::Type::PointerUp, p + Vec2{0, 150});
  step();
  EXPECT_TRUE(menu.clicks->log.empty());
  EXPECT_NEAR(content->transform().position().y - y0, 150, 40);  // moved with the finger, plus some coasting
  for (int i = 0; i < 120; ++i) step();
  float y = content->transform().position().y;
  EXPECT_LE(y - y0, 400.0f + 1e-3f);  // never past the end of the list
  EXPECT_GT(GameObject::find("List")->getComponent<ScrollRect>()->verticalPosition(), 0.3f);
}

TEST_F(CanvasTest, DrawOrderIsHierarchyOrder) {
  open(1280, 720);
  DrawList list;
  world.module<UiSystem>().canvases().front()->build(list);
  // Each element's first vertex colour, in the order drawn: backdrop black first, then white.
  ASSERT_FALSE(list.vertices.empty());
  EXPECT_EQ(list.vertices.front().color, Color::black().rgba8());
  // The list's content is clipped to the list's rectangle.
  bool clipped = false;
  for (const UiCommand& c : list.commands) clipped |= c.clip == Rect{900, 260, 200, 200};
  EXPECT_TRUE(clipped);
}

}  // namespace
