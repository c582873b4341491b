#include "src/scenes/prefabs/rating_panel.h"

#include <memory>
#include <string>

#include "engine/render/texture_gen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/menus/rate_manager.h"
#include "src/scenes/prefabs/site_patterns.h"
#include "src/scenes/prefabs/ui_kit.h"

namespace prefab {

namespace {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

constexpr float kStarSize = 104;
constexpr float kStarGap = 124;

// The star picture in gold: RateManager's colours (white chosen, grey not) then read as a lit
// and an unlit star.
std::shared_ptr<eng::Texture> goldStar() {
  static std::shared_ptr<eng::Texture> made;
  if (made) return made;
  std::shared_ptr<eng::Texture> white = eng::sharedTexture(patterns::Star);
  // Made when first drawn, like the star it tints: a run without a screen never makes either.
  made = std::make_shared<eng::Texture>(white->width(), white->height(), white->format(), [white] {
    std::vector<uint8_t> px = white->pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
      px[i] = uint8_t(px[i] * colors::Yellow.r);
      px[i + 1] = uint8_t(px[i + 1] * colors::Yellow.g);
      px[i + 2] = uint8_t(px[i + 2] * colors::Yellow.b);
    }
    return px;
  });
  made->repeat = false;
  made->mipmaps = false;
  return made;
}

// A star that is a button: the hit area is the whole square, the icon is what lights up.
eng::Image* starButton(GameObject* row, RateManager* rating, int index, float x) {
  std::string name = "RateStar" + std::to_string(index);
  GameObject* o = kit::element(row, name, {x, 0, kStarSize, kStarSize});
  o->addComponent<eng::Image>(Color::clear());  // catches the tap
  eng::Image* icon = kit::star(o, name + "Icon", {0, 0, kStarSize, kStarSize}, RateManager::kNotChosen);
  icon->sprite = goldStar();
  auto* b = o->addComponent<eng::Button>();
  b->targetGraphic = icon;
  b->onClick = {rating, "RateCount", std::to_string(index)};
  return icon;
}

}  // namespace

RateManager* buildRatingPanel(GameObject* canvas) {
  auto* rating = GameObject::create("RateManager", canvas)->addComponent<RateManager>();

  GameObject* panel = &kit::panel(canvas, "Rateobjj", {}, Color::black().withAlpha(0.62f))->gameObject();
  kit::fillScreen(panel);

  kit::panel(panel, "RateCardEdge", {0, 0, 744, 444}, colors::PanelEdge, 34);
  GameObject* card = &kit::panel(panel, "RateCard", {0, 0, 736, 436}, colors::Panel, 30)->gameObject();
  kit::stripes(card, "RateCardBand", {0, 194, 560, 14}, 7);
  kit::label(card, "RateTitle", "Enjoying Groundworks? Rate us!", 38, {0, 140, 640, 56});
  kit::label(card, "RateThanks", "Thanks! Every rating helps us build a better game.", 26, {0, -20, 640, 120},
             colors::Muted);

  // The holder hides on submit and uncovers the thanks line behind it.
  GameObject* holder = &kit::panel(card, "RateHolder", {0, -40, 700, 270}, colors::Panel)->gameObject();
  holder->getComponent<eng::Image>()->raycastTarget = false;
  kit::label(holder, "RateHint", "Tap a star: five is the best.", 24, {0, 104, 640, 36}, colors::Muted);
  GameObject* row = kit::element(holder, "RateStars", {0, 24, 5 * kStarGap, kStarSize});
  for (int i = 0; i < 5; ++i) {
    rating->starImage[size_t(i)].color = RateManager::kNotChosen;
    rating->starIcons[size_t(i)] = starButton(row, rating, i, (float(i) - 2) * kStarGap);
  }
  eng::Button* submit = kit::button(holder, "SubmitRate", "Submit", {0, -88, 280, 80}, rating, "OnSubmitRate", {},
                                    {.face = colors::Green, .text = colors::Light, .fontSize = 34, .radius = 24});
  submit->interactable = false;
  rating->submitButton = submit;

  kit::button(card, "CloseRate", "\u2715", {352, 202, 64, 64}, rating, "CloseRate", {},
              {.face = colors::Red, .text = colors::Light, .fontSize = 32, .radius = 32});

  panel->setActive(false);
  rating->Rateobjj = panel;
  rating->RateHolder = holder;
  return rating;
}

}  // namespace prefab
