/*
 * Builds the promotion card once, hidden, and then keeps its widgets in step with the data in
 * GamePromotion. The buttons call GamePromotion by method name, while PromotionView reads its
 * texts and current picture each frame and writes them to the widgets. A new picture passes
 * through pictureTexture, which checks and flips it, before it is scaled into its box.
 */
#include "src/scenes/prefabs/promotion_panel.h"

#include <algorithm>
#include <cstring>

#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/services/game_promotion.h"

namespace prefab {

namespace {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

constexpr float kPictureBox = 340;
// The texts' column: its left edge and width on the card.
constexpr float kTextLeft = -100, kTextWidth = 540;

}  // namespace

std::shared_ptr<eng::Texture> pictureTexture(const platform::Picture& p) {
  // The copy below trusts width and height, so the byte count must match them exactly at four
  // bytes a pixel. Widening to size_t before multiplying keeps large sizes from overflowing int.
  if (p.empty() || p.width <= 0 || p.height <= 0 || p.rgba.size() != size_t(p.width) * size_t(p.height) * 4)
    return nullptr;
  std::vector<uint8_t> px(p.rgba.size());
  size_t row = size_t(p.width) * 4;
  // Source row y lands in row height - 1 - y: in a picture three rows high, row 0 goes to 2, row 1
  // stays and row 2 goes to 0.
  for (size_t y = 0; y < size_t(p.height); ++y)
    std::memcpy(&px[(size_t(p.height) - 1 - y) * row], &p.rgba[y * row], row);
  auto t = std::make_shared<eng::Texture>(p.width, p.height, eng::TextureFormat::RGBA8, std::move(px));
  t->repeat = false;
  t->mipmaps = false;
  return t;
}

void PromotionView::LateUpdate() { show(); }

void PromotionView::show() {
  GamePromotion* p = promotion.get();
  if (!p) return;
  if (title) title->text = p->AddTitleTxt.text;
  if (info) info->text = p->InfoTxt.text;
  // Pointers are compared, not pixels, so a texture is made only when another picture object
  // arrives; one edited in place would go unnoticed.
  if (!picture || p->GameInfoImage == shown_) return;
  shown_ = p->GameInfoImage;
  picture->sprite = shown_ ? pictureTexture(*shown_) : nullptr;
  // Without a picture the frame stays an empty slot; with one it keeps its shape in the box.
  picture->color = picture->sprite ? Color::white() : colors::Dark;
  eng::UIRect& r = picture->rect();
  r.size = {pictureBoxWidth, pictureBoxHeight};
  if (picture->sprite) {
    // The smaller ratio wins so that both sides fit: 680 x 340 in a 340 box gives min(0.5, 1) and
    // a 340 x 170 picture. Neither divisor can be zero, since pictureTexture gives no sprite for
    // such sizes.
    float scale = std::min(pictureBoxWidth / float(shown_->width), pictureBoxHeight / float(shown_->height));
    r.size = {float(shown_->width) * scale, float(shown_->height) * scale};
  }
}

void buildPromotionPanel(GameObject* canvas, GamePromotion* promotion) {
  GameObject* panel = &kit::panel(canvas, "GamePromotion_obj", {}, Color::black().withAlpha(0.7f))->gameObject();
  kit::fillScreen(panel);
  kit::panel(panel, "PromotionCardEdge", {0, 0, 1048, 528}, colors::PanelEdge, 34);
  GameObject* card = &kit::panel(panel, "PromotionCard", {0, 0, 1040, 520}, colors::Panel, 30)->gameObject();
  kit::stripes(card, "PromotionBand", {0, 236, 840, 16}, 8);
  kit::label(card, "PromotionHeading", "From the makers of Groundworks", 24, {0, 202, 900, 32}, colors::Muted);

  kit::panel(card, "GameInfoFrame", {-300, -10, kPictureBox + 16, kPictureBox + 16}, colors::Dark, 18);
  GameObject* picture = &kit::panel(card, "GameInfo0", {-300, -10, kPictureBox, kPictureBox}, colors::Dark, 12)->gameObject();
  picture->getComponent<eng::Image>()->raycastTarget = false;

  // Labels are placed by their centre, so the column's centre is -100 + 270 = 170.
  constexpr float column = kTextLeft + kTextWidth / 2;
  eng::Text* title =
      kit::label(card, "AddTitleTxt", "", 46, {column, 120, kTextWidth, 64}, colors::Light, eng::TextAlign::Left);
  eng::Text* info =
      kit::label(card, "InfoTxt", "", 26, {column, 10, kTextWidth, 150}, colors::Muted, eng::TextAlign::TopLeft);
  info->wrap = true;

  // With a width of 300, the centre at kTextLeft + 150 lines the button's left edge up with the
  // texts.
  kit::button(card, "PromotionInstall", "Install", {kTextLeft + 150, -170, 300, 88}, promotion, "OpenUrl", {},
              {.face = colors::Green, .text = colors::Light, .fontSize = 40, .radius = 28});
  kit::button(card, "PromotionClose", "\u2715", {474, 214, 64, 64}, promotion, "CloseMenuad", {},
              {.face = colors::Red, .text = colors::Light, .fontSize = 32, .radius = 32});

  panel->setActive(false);
  promotion->GamePromotion_obj = panel;
  promotion->GameInfo = {picture};

  auto* view = promotion->gameObject().addComponent<PromotionView>();
  view->promotion = promotion;
  view->title = title;
  view->info = info;
  view->picture = picture->getComponent<eng::Image>();
  // Both sizes start at zero, and a picture would be scaled to nothing without them.
  view->pictureBoxWidth = kPictureBox;
  view->pictureBoxHeight = kPictureBox;
}

}  // namespace prefab
