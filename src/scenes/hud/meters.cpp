/*
 * Builds the HUD's readouts from backing shapes, sprites and labels, and returns the object or
 * graphic its callers work with. The timer, speedometer and task card each get a behaviour on
 * their own object, which is handed pointers to the texts and images built beside it. The health
 * card gets none here and gives out its fill instead. Both cards come from one helper and differ
 * in row, icon, caption and colours.
 */
#include "src/scenes/hud/meters.h"

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/scenes/hud/behaviours.h"
#include "src/scenes/hud/pieces.h"
#include "src/scenes/hud/sprites.h"

namespace hud {

namespace {

struct Card {
  GameObject* card;
  eng::Text* caption;
  eng::Image* fill;
  eng::Image* icon;
};

// A meter card of the top left: an icon, a caption and a bar.
Card meterCard(GameObject* parent, const std::string& name, float row, std::shared_ptr<eng::Texture> icon,
               Color iconTint, const std::string& caption, Color fill) {
  // Boxes are placed by their centre, so the card's left edge is at kMargin and row 0 touches the
  // bottom of the top strip. Rows step down 74 for a height of 64, a gap of 10: row 1 is centred
  // at H - kTopStrip - 106.
  const Box box{kMargin + 170, H - kTopStrip - 32 - row * 74, 340, 64};
  GameObject* card = kit::anchor(kit::element(parent, name, box), kTopLeft);
  decor(card, "Back", {0, 0, box.w, box.h}, colors::Dark.withAlpha(0.72f), 32);
  decor(card, "IconBack", {-138, 0, 52, 52}, colors::Panel, 26);
  eng::Image* image = sprite(card, "Icon", {-138, 0, 36, 36}, std::move(icon), iconTint);
  // Caption and bar share a left edge at 28 - 120 = -92, 20 clear of the icon's disc, which ends
  // at -112.
  eng::Text* text =
      kit::label(card, "Caption", caption, kit::kMinHudText, {28, 13, 240, 24}, colors::Muted, eng::TextAlign::Left);
  return {card, text, kit::bar(card, "Bar", {28, -10, 240, 22}, {colors::Dark, fill}), image};
}

}  // namespace

eng::Text* buildTimer(GameObject* hud) {
  // Below the top banner strip, where the adverts put it.
  GameObject* box = kit::anchor(kit::element(hud, "TimerBox", {W / 2, H - kTopStrip - 36, 236, 72}), kTop);
  eng::Image* back = decor(box, "Back", {0, 0, 236, 72}, colors::Dark.withAlpha(0.72f), 36);
  sprite(box, "Clock", {-76, 0, 38, 38}, clockSprite(), colors::Yellow);
  eng::Text* t = kit::label(box, "Timer", "", 44, {22, 0, 160, 64}, colors::Light);
  t->outlineWidth = 3;
  t->outlineColor = colors::Ink;
  t->shadowOffset = {0, -3};
  auto* last = box->addComponent<LastSeconds>();
  last->text = t;
  last->back = back;
  return t;
}

eng::Text* buildSpeedometer(GameObject* hud) {
  const float h = kSpeedometerH;
  GameObject* box = kit::anchor(kit::element(hud, "Speedometer", {W / 2, kMargin + h / 2, 170, h}), kBottom);
  decor(box, "Back", {0, 0, 170, h}, colors::Dark.withAlpha(0.72f), 24);
  eng::Text* t = kit::label(box, "Speed", "0", 44, {0, 10, 160, 50}, colors::Light);
  kit::label(box, "Unit", "km/h", kit::kMinHudText, {0, -26, 160, 24}, colors::Yellow);
  box->addComponent<SpeedReadout>()->text = t;
  return t;
}

eng::Image* buildHealthMeter(GameObject* parent, const std::string& name, GameObject** made) {
  Card c = meterCard(parent, name, 0, heartSprite(), colors::Red, "HEALTH", colors::Green);
  if (made) *made = c.card;
  return c.fill;
}

GameObject* buildTaskMeter(GameObject* parent) {
  Card c = meterCard(parent, "Health2", 1, crateSprite(), Color::white(), "", colors::Yellow);
  c.fill->fillAmount = 0;
  auto* shows = c.card->addComponent<TaskBar>();
  shows->caption = c.caption;
  shows->fill = c.fill;
  shows->icon = c.icon;
  return c.card;
}

}  // namespace hud
