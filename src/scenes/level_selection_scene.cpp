// "LevelSelection": twenty level cards in a strip that the player drags sideways, a padlock over
// every level not yet open, and Home, Store and More games along the bottom.
//
// The strip: "LevelList" is the clipping window, centred on the screen and as wide as it;
// "LevelContent" inside it holds the cards one slot (LsContentPosition::kSlot) apart, level 1 at
// x = 0, so that LsContentPosition's x = slot × (1 − T) puts the newest open level in the middle.
// A twenty-first slot holds the "all done" card that shows once every level is finished (T = 21).
// SwipeScript drags the content between the first and the last slot.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/menus/back_key.h"
#include "src/menus/level_selection.h"
#include "src/menus/menu_music.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/prefabs/yard_backdrop.h"
#include "src/scenes/scenes.h"

namespace {

using eng::Color;
using eng::GameObject;
using kit::Box;
namespace colors = kit::colors;

constexpr float kSlot = float(LsContentPosition::kSlot);
constexpr float kListX = 640, kListY = 360;

// Keeps the strip's window as wide as the screen, so the neighbouring cards show at both edges.
class ListFitsScreen : public eng::Behaviour {
 public:
  void Awake() override { fit(); }
  void LateUpdate() override { fit(); }

 private:
  void fit() {
    if (auto* r = gameObject().getComponent<eng::UIRect>()) r->size.x = eng::ui::canvasSize().x;
  }
};

// Takes the drags that start on the strip, so a card under a finger that slides turns the press
// into a scroll instead of starting the level when the finger lifts.
class StripDrag : public eng::Behaviour, public eng::PointerHandler {
 public:
  bool takesDrag() const override { return true; }
};

// SwipeScript aims at its _max (the first slot) as it starts; this aims it back at where
// LsContentPosition has just put the list, so the strip opens on the newest level and stays there
// until dragged. It sits after both on the content object, so its Start runs after theirs.
class ListOpensAtNewest : public eng::Behaviour {
 public:
  SwipeScript* swipe = nullptr;
  void Start() override {
    if (!swipe) return;
    eng::Vec3 at = transform().position();
    at.x = std::clamp(at.x, swipe->_min, swipe->_max);
    swipe->_targetVal = at;
  }
};

kit::ButtonStyle cardStyle() { return {.face = colors::Yellow, .text = colors::Ink, .fontSize = 1, .radius = 28}; }

// One level card: a yellow plate with a dark "LEVEL" band, the number, a hazard band, and the
// padlock cover that the lock displays hide once the level is open.
eng::Button* levelCard(GameObject* content, Levelbtns* handlers, int n, GameObject** lockOut) {
  std::string name = "Level" + std::to_string(n);
  eng::Button* card = kit::button(content, name, "", {kSlot * float(n - 1), 0, 400, 330}, handlers, name, {}, cardStyle());
  GameObject* face = &card->targetGraphic->gameObject();
  // A dark band across the top: rounded with the card above, straight below.
  kit::panel(face, name + "Band", {0, 126, 400, 70}, colors::Ink, 28);
  kit::panel(face, name + "BandFoot", {0, 107, 400, 32}, colors::Ink);
  kit::label(face, name + "Caption", "L E V E L", 30, {0, 124, 380, 60}, colors::Yellow);
  eng::Text* number = kit::label(face, name + "Number", std::to_string(n), 140, {0, 14, 380, 150}, colors::Ink);
  number->shadowColor = Color::white().withAlpha(0.4f);
  number->shadowOffset = {0, -4};
  kit::panel(face, name + "PlayRim", {0, -98, 196, 56}, colors::Ink.withAlpha(0.35f), 28);
  kit::panel(face, name + "Play", {0, -96, 188, 50}, colors::Orange, 25);
  kit::label(face, name + "PlayText", "\u25B6 PLAY", 26, {0, -95, 180, 46}, colors::Light);
  kit::stripes(face, name + "Stripes", {0, -142, 300, 16}, 8);

  if (n > 1) {
    std::string lockName = "Lock" + std::to_string(n);
    eng::Image* cover = kit::gradient(&card->gameObject(), lockName, {0, 0, 400, 330}, colors::PanelEdge, colors::Panel, 28);
    cover->raycastTarget = false;
    GameObject* c = &cover->gameObject();
    kit::label(c, lockName + "Number", "Level " + std::to_string(n), 34, {0, 124, 380, 50}, colors::Muted);
    kit::panel(c, lockName + "Disc", {0, 22, 156, 156}, colors::Dark, 78);
    kit::lock(c, lockName + "Icon", {0, 26, 110, 110}, colors::Yellow);
    kit::label(c, lockName + "Text", "Finish level " + std::to_string(n - 1), 27, {0, -100, 380, 44}, colors::Muted);
    *lockOut = &cover->gameObject();
  }
  return card;
}

// The card after level 20, for a player who has finished them all.
void allDoneCard(GameObject* content) {
  GameObject* card = kit::element(content, "AllLevelsDone", {kSlot * 20, 0, 400, 330});
  kit::panel(card, "AllLevelsDoneRim", {0, 0, 400, 330}, colors::Ink, 30);
  kit::gradient(card, "AllLevelsDonePlate", {0, 0, 386, 316}, colors::PanelEdge, colors::Panel, 24);
  kit::star(card, "AllLevelsDoneStar", {0, 58, 150, 150});
  kit::label(card, "AllLevelsDoneTitle", "Every site done!", 36, {0, -50, 380, 50}, colors::Yellow);
  kit::label(card, "AllLevelsDoneText", "New sites are on the way", 24, {0, -100, 380, 40}, colors::Muted);
}

// Once the finger lifts, the strip glides on to the nearest card, so one always ends centred.
class SettlesOnACard : public eng::Behaviour {
 public:
  SwipeScript* swipe = nullptr;
  void Update() override {
    if (!swipe || eng::Input::touchCount() > 0) return;
    float slots = std::round((swipe->_max - swipe->_targetVal.x) / kSlot);
    swipe->_targetVal.x = std::clamp(swipe->_max - slots * kSlot, swipe->_min, swipe->_max);
  }
};

// The tick on the card of every level already won: those below the newest open one.
class WonTicks : public eng::Behaviour {
 public:
  std::vector<GameObject*> ticks;  // ticks[k] is level k + 1's
  void Start() override {
    int unlocked = prefs().getInt(keys::TotalLevelsUnlocked);
    for (size_t k = 0; k < ticks.size(); ++k) ticks[k]->setActive(int(k) + 1 < unlocked);
  }
};

GameObject* wonTick(GameObject* card, int n) {
  std::string name = "Won" + std::to_string(n);
  GameObject* tick = kit::element(card, name, {160, 126, 76, 76});
  kit::panel(tick, name + "Rim", {0, 0, 76, 76}, colors::Ink, 38);
  kit::panel(tick, name + "Disc", {0, 0, 64, 64}, Color::hex(0x3fbf5a), 32);
  kit::label(tick, name + "Mark", "\u2713", 46, {0, 2, 64, 60}, colors::Light)->shadowOffset = {};
  tick->setActive(false);
  return tick;
}

}  // namespace

void buildLevelSelectionScene() {
  prefab::yardBackdrop({.angle = 300, .radius = 34, .height = 17, .degreesPerSecond = 2, .fieldOfView = 46,
                        .lookAt = {0, 0, 0}});

  GameObject* handlersObject = GameObject::create("LevelButtons");
  auto* handlers = handlersObject->addComponent<Levelbtns>();
  auto* locks = handlersObject->addComponent<levellocksnew>();
  handlersObject->addComponent<MenuMusic>();

  GameObject* canvas = kit::makeCanvas("LevelSelectionCanvas");
  eng::Image* shade = kit::gradient(canvas, "LevelShade", {640, 360, 1280, 720}, colors::Dark.withAlpha(0.35f),
                                    colors::Dark.withAlpha(0.8f));
  shade->raycastTarget = false;
  kit::fillScreen(&shade->gameObject());

  // The title sign, below the top banner strip.
  GameObject* title = kit::anchor(kit::element(canvas, "Title", {640, 720 - kit::kTopStrip - 50, 520, 100}), {0.5f, 1});
  kit::panel(title, "TitleRim", {0, 0, 520, 100}, colors::Ink, 26);
  kit::gradient(title, "TitleBoard", {0, 0, 506, 86}, Color::hex(0xffd23a), Color::hex(0xf5a812), 20);
  eng::Text* heading = kit::label(title, "TitleText", "Select Level", 54, {0, 2, 480, 80}, colors::Ink);
  heading->shadowColor = Color::white().withAlpha(0.35f);

  // The strip.
  GameObject* list = kit::element(canvas, "LevelList", {kListX, kListY, 1280, 380});
  list->getComponent<eng::UIRect>()->clipChildren = true;
  list->addComponent<ListFitsScreen>();
  list->addComponent<StripDrag>();
  GameObject* content = kit::element(list, "LevelContent", {0, 0, kSlot, 360});
  content->addComponent<LsContentPosition>();
  auto* swipe = content->addComponent<SwipeScript>();
  swipe->horizontal = true;
  swipe->_max = kListX;                            // level 1 in the middle
  swipe->_min = kListX - kSlot * Levelbtns::kLevels;  // the "all done" card in the middle
  swipe->kk_speed = 60;                            // one canvas unit per pixel at 60 frames a second
  content->addComponent<ListOpensAtNewest>()->swipe = swipe;
  content->addComponent<SettlesOnACard>()->swipe = swipe;
  auto* won = content->addComponent<WonTicks>();

  for (int n = 1; n <= Levelbtns::kLevels; ++n) {
    GameObject* lock = nullptr;
    eng::Button* card = levelCard(content, handlers, n, &lock);
    won->ticks.push_back(wonTick(&card->gameObject(), n));
    if (lock) {
      handlers->Locks.push_back(lock);
      locks->Lock[size_t(n)] = lock;
    }
  }
  allDoneCard(content);

  kit::label(canvas, "DragHint", "\u25C0   drag to see every level   \u25B6", 22, {640, 160, 600, 36}, colors::Muted);

  // Home, Store and More games along the bottom.
  kit::ButtonStyle row{.face = colors::Yellow, .text = colors::Ink, .fontSize = 32, .radius = 22};
  GameObject* home = kit::anchor(kit::element(canvas, "home", {150, 78, 240, 90}), {0, 0});
  kit::button(home, "Home", "\u2302 Home", {0, 0, 220, 84}, handlers, "Home", {}, row);
  GameObject* store = kit::anchor(kit::element(canvas, "store", {640, 78, 260, 90}), {0.5f, 0});
  kit::button(store, "Store", "Store", {0, 0, 240, 84}, handlers, "Store", {},
              {.face = colors::Orange, .text = colors::Light, .fontSize = 32, .radius = 22});
  GameObject* more = kit::anchor(kit::element(canvas, "more", {1130, 78, 260, 90}), {1, 0});
  kit::button(more, "More", "More games", {0, 0, 240, 84}, handlers, "More", {}, row);

  handlersObject->addComponent<BackKey>()->target = handlers;
  auto* anim = handlersObject->addComponent<Levelselanim>();
  anim->Title = title;
  anim->home = home;
  anim->store = store;
  anim->more = more;
}
