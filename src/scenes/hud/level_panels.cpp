#include "src/scenes/hud/level_panels.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/machines/obstacles.h"
#include "src/scenes/prefabs/ui_kit.h"

using kit::Box;
namespace colors = kit::colors;

namespace {
constexpr float W = eng::ui::kReferenceWidth, H = eng::ui::kReferenceHeight;
constexpr eng::Vec2 kTop{0.5f, 1};
}  // namespace

eng::GameObject* buildWarningPanel(eng::GameObject* canvas, WarningScript* zone, const std::string& text) {
  const Box box{W / 2, H - 236, 780, 124};  // under the countdown
  eng::GameObject* panel = kit::anchor(kit::element(canvas, "WarningPanel", box), kTop);
  kit::panel(panel, "Edge", {0, 0, box.w, box.h}, colors::Orange, 24);
  kit::gradient(panel, "Back", {0, 0, box.w - 10, box.h - 10}, colors::Panel, colors::Dark, 20)->raycastTarget = false;
  kit::stripes(panel, "Stripes", {0, box.h / 2 - 20, box.w - 60, 12}, 6)->raycastTarget = false;
  kit::label(panel, "Caution", "CAUTION", 28, {-box.w / 2 + 105, -8, 170, 40}, colors::Yellow);
  eng::Text* message = kit::label(panel, "Message", text, 22, {0, -8, 400, 80}, colors::Light, eng::TextAlign::Left);
  message->wrap = true;
  kit::ButtonStyle ok;
  ok.fontSize = 28;
  kit::button(panel, "WarningOK", "OK", {box.w / 2 - 85, -8, 120, 64}, zone, "Helpbtn", {}, ok);
  if (zone) zone->outhelp = panel;
  panel->setActive(false);
  return panel;
}
