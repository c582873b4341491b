#include "src/scenes/hud/level_panels.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/machines/obstacles.h"
#include "src/scenes/hud/pieces.h"
#include "src/scenes/hud/sprites.h"

namespace hud {

Box warningPanelBox() {
  // Between the steering buttons and the pedals, standing on the speedometer: over the back of
  // the vehicle, clear of the road ahead and of the traffic crossing it.
  const float w = 536, h = 124;
  return {W / 2, kMargin + kSpeedometerH + 12 + h / 2, w, h};
}

}  // namespace hud

eng::GameObject* buildWarningPanel(eng::GameObject* canvas, WarningScript* zone, const std::string& text) {
  using namespace hud;
  const Box box = warningPanelBox();
  eng::GameObject* panel = kit::anchor(kit::element(canvas, "WarningPanel", box), kBottom);
  kit::panel(panel, "Edge", {0, 0, box.w, box.h}, colors::Orange, 20);
  kit::gradient(panel, "Back", {0, 0, box.w - 8, box.h - 8}, colors::Panel, colors::Dark, 16)->raycastTarget = false;
  kit::stripes(panel, "Stripes", {0, box.h / 2 - 13, box.w - 40, 8}, 4)->raycastTarget = false;
  const float left = -box.w / 2;
  sprite(panel, "Sign", {left + 46, -6, 62, 56}, cautionSprite());
  const float textW = 326, textX = left + 86 + textW / 2;  // the column between the sign and the button
  kit::label(panel, "Caution", "CAUTION", kit::kMinHudText, {textX, 29, textW, 22}, colors::Yellow,
             eng::TextAlign::Left);
  eng::Text* message = kit::label(panel, "Message", text, kit::kMinHudText, {textX, -17, textW, 70}, colors::Light,
                                  eng::TextAlign::Left);
  message->wrap = true;
  kit::ButtonStyle ok;
  ok.fontSize = 28;
  kit::button(panel, "WarningOK", "OK", {box.w / 2 - 62, -6, 100, 64}, zone, "Helpbtn", {}, ok);
  if (zone) zone->outhelp = panel;
  panel->setActive(false);
  return panel;
}
