// "Store": the title sign and three buttons, Home, More games and Rate us, that slide in from
// the sides over the circling yard. Nothing is for sale. storeanim flies them in; Storebtns
// answers them.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/menus/store_screen.h"
#include "src/scenes/prefabs/front_screen.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/scenes.h"

namespace {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

// A big tile in its group: a button with a caption low on its face; returns the group and puts
// the face, where the tile's picture goes, in `faceOut`.
GameObject* tile(GameObject* canvas, const std::string& group, const std::string& name, const std::string& caption,
                 float x, Storebtns* handlers, Color face, Color ink, GameObject** faceOut) {
  GameObject* g = kit::element(canvas, group, {x, 350, 340, 250});
  kit::panel(g, group + "Shadow", {0, -10, 340, 250}, Color::black().withAlpha(0.35f), 34);
  eng::Button* b = kit::button(g, name, "", {0, 0, 330, 240}, handlers, name, {}, {.face = face, .radius = 30});
  GameObject* f = &b->targetGraphic->gameObject();
  kit::stripes(f, name + "Band", {0, -88, 270, 16}, 4);
  kit::label(f, name + "Text", caption, 40, {0, -36, 310, 60}, ink);
  *faceOut = f;
  return g;
}

}  // namespace

void buildStoreScene() {
  GameObject* title = nullptr;
  GameObject* canvas = prefab::frontScreen("Store", "Store", 120, &title);
  auto* handlers = GameObject::create("StoreButtons")->addComponent<Storebtns>();

  GameObject *moreFace = nullptr, *rateFace = nullptr;
  GameObject* more = tile(canvas, "more", "More", "More games", 450, handlers, colors::Orange, colors::Light, &moreFace);
  // Four app tiles in a square: more games from the same yard.
  const Color apps[] = {colors::Yellow, colors::Blue, colors::Green, colors::Red};
  for (int i = 0; i < 4; ++i)
    kit::panel(moreFace, "MoreApp", {-27.0f + float(i % 2) * 54, 80 - float(i / 2) * 52, 46, 46}, apps[i], 11)->raycastTarget = false;
  GameObject* rate = tile(canvas, "rateus", "Rateus", "Rate us", 830, handlers, colors::Yellow, colors::Ink, &rateFace);
  for (int i = 0; i < 5; ++i) kit::star(rateFace, "RateStar", {-96.0f + float(i) * 48, 54, 46, 46}, colors::Orange);

  GameObject* home = prefab::homeButton(canvas, handlers);

  auto* anim = handlers->gameObject().addComponent<storeanim>();
  anim->Title = title;
  anim->home = home;
  anim->More = more;
  anim->rateus = rate;
}
