#include "src/scenes/hud/level_panels.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/machines/obstacles.h"
#include "src/scenes/hud/pieces.h"
#include "src/scenes/hud/sprites.h"

namespace hud {

Box warningPanelBox() {
  // A compact card at the left under the health bar, over the sky above the far road: the
  // vehicle, the road ahead, the traffic crossing it and every control stay in sight, and its
  // OK is far from the pedals.
  const float w = 420, h = 118;
  return {kMargin + w / 2, H - kTopStrip - 64 - 8 - h / 2, w, h};
}

}  // namespace hud

eng::GameObject* buildWarningPanel(eng::GameObject* canvas, WarningScript* zone, const std::string& text) {
  using namespace hud;
  const Box box = warningPanelBox();
  eng::GameObject* panel = kit::anchor(kit::element(canvas, "WarningPanel", box), kTopLeft);
  kit::panel(panel, "Edge", {0, 0, box.w, box.h}, colors::Orange, 18);
  kit::gradient(panel, "Back", {0, 0, box.w - 8, box.h - 8}, colors::Panel, colors::Dark, 14)->raycastTarget = false;
  kit::stripes(panel, "Stripes", {0, box.h / 2 - 12, box.w - 36, 7}, 4)->raycastTarget = false;
  const float left = -box.w / 2;
  sprite(panel, "Sign", {left + 30, 14, 36, 32}, cautionSprite());
  const float textW = 272, textX = left + 54 + textW / 2;  // the column between the sign and the button
  kit::label(panel, "Caution", "CAUTION", kit::kMinHudText, {textX, 31, textW, 22}, colors::Yellow,
             eng::TextAlign::Left);
  eng::Text* message = kit::label(panel, "Message", text, kit::kMinHudText, {textX, -19, textW, 76}, colors::Light,
                                  eng::TextAlign::Left);
  message->wrap = true;
  kit::ButtonStyle ok;
  ok.fontSize = 26;
  kit::button(panel, "WarningOK", "OK", {box.w / 2 - 50, -6, 84, 84}, zone, "Helpbtn", {}, ok);
  if (zone) zone->outhelp = panel;
  panel->setActive(false);
  return panel;
}
