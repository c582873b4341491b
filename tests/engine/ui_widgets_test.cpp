// Fill amounts, sliders, scrollbars and the immediate-mode GUI passes.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/slider.h"
#include "tests/engine/scenes/render_test_scene.h"

using namespace eng;
using testscene::uiElement;

namespace {

// Shoelace formula: the signed cross products of neighbouring corners add up to twice the area.
// The modulo closes the outline, fabs accepts either winding, and an empty polygon gives 0.
float area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return std::fabs(a) * 0.5f;
}

bool inside(const std::vector<Vec2>& fan, Vec2 q) {
  // A fan from its first vertex: the point is inside one of its triangles.
  auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  for (size_t k = 1; k + 1 < fan.size(); ++k) {
    float d1 = side(fan[0], fan[k], q), d2 = side(fan[k], fan[k + 1], q), d3 = side(fan[k + 1], fan[0], q);
    // Equal signs on all three edges put the point inside whichever way the triangle winds; a
    // zero, on an edge, counts as inside. With fewer than three vertices the loop never runs and
    // nothing is inside.
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

TEST(Fill, ShowsTheShareOfTheImageItsAmountSays) {
  // Points are in the unit square with y up. Where the whole image shows, `hidden` is {2, 2}, a
  // point outside the square.
  struct Case {
    FillMethod method;
    float amount;
    Vec2 shown, hidden;
  } cases[] = {
      {FillMethod::Horizontal, 0.3f, {0.25f, 0.5f}, {0.35f, 0.5f}},   // health bar: from the left
      {FillMethod::Vertical, 0.6f, {0.5f, 0.55f}, {0.5f, 0.65f}},     // from the bottom
      {FillMethod::Radial, 0.125f, {0.6f, 0.9f}, {0.9f, 0.6f}},       // clockwise from 12 o'clock
      {FillMethod::Radial, 0.25f, {0.9f, 0.6f}, {0.9f, 0.4f}},
      {FillMethod::Radial, 0.5f, {0.9f, 0.1f}, {0.1f, 0.1f}},
      {FillMethod::Radial, 0.875f, {0.1f, 0.6f}, {0.4f, 0.9f}},
      {FillMethod::Radial, 1, {0.4f, 0.9f}, {2, 2}},
      {FillMethod::None, 0.2f, {0.9f, 0.9f}, {2, 2}},                 // no fill: all of it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.method) << " " << c.amount);
    std::vector<Vec2> p = fillPolygon(c.method, c.amount);
    // Holds for the radial cases because their amounts are multiples of 1/8, where a square's
    // swept angle and area agree. At 1/12, a 30 degree sweep would cover about 0.072 rather than
    // 0.083.
    EXPECT_NEAR(area(p), c.method == FillMethod::None ? 1 : c.amount, 1e-4);
    EXPECT_TRUE(inside(p, c.shown));
    EXPECT_FALSE(inside(p, c.hidden));
  }
  EXPECT_TRUE(fillPolygon(FillMethod::Radial, 0).empty());
  EXPECT_NEAR(area(fillPolygon(FillMethod::Horizontal, 1.7f)), 1, 1e-6);  // clamped
}

TEST(Fill, ImageDrawsItsFilledPartOnScreenWithTheSpriteCut) {
  World world;
  // Twice the layout size, so the canvas scale is 2 and a vertex left in canvas units would miss
  // the expected 1080.
  Screen::setSize(2560, 1440);
  world.registerScene("T", [] {
    GameObject* c = GameObject::create("Canvas");
    c->addComponent<Canvas>();
    auto* img = uiElement("Bar", c, {640, 360}, {400, 20})->addComponent<Image>(Color::white());
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.25f;
  });
  world.loadSceneNow("T");
  DrawList list;
  world.module<UiSystem>().canvases().front()->build(list);
  float maxX = 0, maxU = 0;
  for (const UiVertex& v : list.vertices) maxX = std::max(maxX, v.position.x), maxU = std::max(maxU, v.uv.x);
  EXPECT_FLOAT_EQ(maxX, (440 + 100) * 2.0f);  // a quarter of the bar, at twice the layout scale
  EXPECT_FLOAT_EQ(maxU, 0.25f);               // the sprite is cut, not squeezed
  // The screen size outlives the World, so it is put back for tests that use layout coordinates as
  // screen pixels.
  Screen::setSize(1280, 720);
}

class Values : public Behaviour {
 public:
  // Binds the handler to the name the slider's onValueChanged carries; the two strings must match
  // for a change to reach `seen`.
  Values() { method("Changed", &Values::changed); }
  void changed(const std::string& v) { seen.push_back(v); }
  std::vector<std::string> seen;
};

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input is shared by the whole process, so touches or keys left by an earlier test are cleared
    // before the scene exists.
    Input::get().reset();
    world.registerScene("T", [this] {
      GameObject* c = GameObject::create("Canvas");
      c->addComponent<Canvas>();
      values = c->addComponent<Values>();
      slider = uiElement("Volume", c, {640, 360}, {440, 40})->addComponent<Slider>();
      slider->onValueChanged = {values, "Changed", ""};
      bar = uiElement("Bar", c, {1200, 360}, {20, 400})->addComponent<Scrollbar>();
    });
    world.loadSceneNow("T");
    // One frame lets the canvas start before a test sends it events.
    world.frame(1.0f / 60);
  }
  // Queues a whole gesture for a single frame, in screen pixels. Equal ends make it a tap.
  void drag(Vec2 from, Vec2 to) {
    world.pushInputEvent({InputEvent::Type::PointerDown, 0, 0, from, {}, {}});
    world.pushInputEvent({InputEvent::Type::PointerMove, 0, 0, to, {}, {}});
    world.pushInputEvent({InputEvent::Type::PointerUp, 0, 0, to, {}, {}});
    world.frame(1.0f / 60);
  }
  World world;
  // Filled in by the scene's builder during SetUp and owned by the world, so tests must not delete
  // them.
  Values* values = nullptr;
  Slider* slider = nullptr;
  Scrollbar* bar = nullptr;
};

TEST_F(SliderTest, ValueIsClampedRoundedAndReportedOnlyWhenItChanges) {
  slider->minValue = 0, slider->maxValue = 10;
  // The first call reports "4.25" and the repeat is silent. 25 is clamped and reported as "10",
  // the quiet set to 3 adds nothing, and 6.6 rounds to "7", which is 0.7 of the range.
  slider->setValue(4.25f);
  slider->setValue(4.25f);
  slider->setValue(25);
  slider->setValueWithoutNotify(3);
  slider->wholeNumbers = true;
  slider->setValue(6.6f);
  EXPECT_EQ(values->seen, (std::vector<std::string>{"4.25", "10", "7"}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
}

TEST_F(SliderTest, DraggingTheHandleSetsTheValueFromWhereThePointerIs) {
  // The handle (as wide as the slider is high) travels 400 units from x 440 to 840.
  drag({500, 360}, {640, 360});
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4);
  // The pointer ends far outside the slider, yet the drag goes on and the value stops at its
  // maximum.
  drag({640, 360}, {2000, 360});
  EXPECT_FLOAT_EQ(slider->value(), 1);
  slider->interactable = false;
  // Would bring the value to 0 if the slider still took input.
  drag({840, 360}, {440, 360});
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(SliderTest, ScrollbarJumpsOnTheTrackAndDragsByItsHandle) {
  bar->size = 0.25f;  // a 100-unit handle on a 400-unit track from y 160 to 560
  drag({1200, 200}, {1200, 200});
  EXPECT_FLOAT_EQ(bar->value(), 1);  // tapped at the bottom: the end
  // Taken 20 units off its centre at the bottom, dragged 150 up: moves 150 of 300 units of travel.
  drag({1200, 230}, {1200, 380});
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
}

// Counts OnGUI calls by pass and lays out one label in every pass.
class GuiProbe : public Behaviour {
 public:
  void OnGUI() override {
    ++calls[int(World::current().currentGuiPass())];
    // Issued in each pass, as immediate-mode controls are, though it must reach the screen once.
    gui::label({20, 680, 300, 30}, "Probe", {});
  }
  // Indexed by GuiPass: one counter each for Layout, Repaint and Event.
  int calls[3] = {};
};

TEST(Gui, TwoPassesAFrameAndOneMorePerInputEventWithLabelsDrawnOnce) {
  World world;
  GuiProbe* probe = nullptr;
  world.registerScene("T", [&] { probe = GameObject::create("Probe")->addComponent<GuiProbe>(); });
  world.loadSceneNow("T");
  // Runs the probe's first frame before counting; its calls are wiped at the top of the loop.
  world.frame(1.0f / 60);
  struct Case {
    int events, layout, repaint, event;
  } cases[] = {{0, 1, 1, 0}, {1, 1, 1, 1}, {3, 1, 1, 3}};
  for (const Case& c : cases) {
    std::fill(std::begin(probe->calls), std::end(probe->calls), 0);
    // The same key each time: passes follow the number of events, not of distinct keys. Three
    // events make 1 + 1 + 3 = 5 OnGUI calls in the frame.
    for (int i = 0; i < c.events; ++i) world.pushInputEvent({InputEvent::Type::KeyDown, int(Key::Space), 0, {}, {}, {}});
    world.frame(1.0f / 60);
    EXPECT_EQ(probe->calls[int(GuiPass::Layout)], c.layout) << c.events << " events";
    EXPECT_EQ(probe->calls[int(GuiPass::Repaint)], c.repaint) << c.events << " events";
    EXPECT_EQ(probe->calls[int(GuiPass::Event)], c.event) << c.events << " events";
    // Stays at 1 even after five calls, so labels neither pile up across passes nor carry over
    // from the frame before.
    EXPECT_EQ(world.module<UiSystem>().overlayLabels(), 1) << c.events << " events";
    EXPECT_FALSE(world.module<UiSystem>().overlay().empty());
  }
}

}  // namespace
