/*
 * Builds the scenery that the result screens stand on and the two lines of text that report the
 * level. resultScreenBase comes first, because the canvas it returns is the parent for the board
 * and the ribbon. The ribbon is placed from the board's own constants, so it moves with the board.
 * Both lines are created empty, and a small behaviour on their parent fills each one in Start.
 */
#include "src/scenes/prefabs/result_board.h"

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/level/result_screens.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/prefabs/yard_backdrop.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

// Centre and size on a 1280 by 720 canvas: the board spans 310 to 970 across and 85 to 555 in
// height.
constexpr float kBoardX = 640, kBoardY = 320, kBoardW = 660, kBoardH = 470;

void ShowCurrentLevel::Start() {
  int level = prefs().getInt(keys::CurrentLevel);
  // A stored level of 0 or less blanks the whole line, prefix and suffix included.
  if (text) text->text = level > 0 ? prefix + std::to_string(level) + suffix : "";
}

void ShowTimeUsed::Start() {
  if (text) text->text = lastTimeUsedText();
}

GameObject* resultScreenBase(const std::string& canvasName, float cameraAngle) {
  yardBackdrop({.angle = cameraAngle, .radius = 30, .height = 12, .degreesPerSecond = 1.5f, .fieldOfView = 48,
                .lookAt = {0, 1, 0}});
  GameObject* canvas = kit::makeCanvas(canvasName);
  eng::Image* veil = kit::gradient(canvas, canvasName + "Veil", {640, 360, 1280, 720}, colors::Dark.withAlpha(0.45f),
                                   colors::Dark.withAlpha(0.8f));
  // The veil covers the full screen, so as a raycast target it could take taps meant for other
  // elements.
  veil->raycastTarget = false;
  kit::fillScreen(&veil->gameObject());
  return canvas;
}

GameObject* resultBoard(GameObject* canvas) {
  GameObject* board = kit::element(canvas, "ResultBoard", {kBoardX, kBoardY, kBoardW, kBoardH});
  kit::panel(board, "ResultBoardShadow", {0, -10, kBoardW + 8, kBoardH + 8}, Color::black().withAlpha(0.35f), 36);
  kit::panel(board, "ResultBoardRim", {0, 0, kBoardW + 8, kBoardH + 8}, colors::Ink, 36);
  kit::gradient(board, "ResultBoardPlate", {0, 0, kBoardW - 8, kBoardH - 8}, colors::PanelEdge, colors::Panel, 30);
  kit::stripes(board, "ResultBoardBand", {0, -kBoardH / 2 + 28, kBoardW - 60, 20}, 6);
  return board;
}

GameObject* titleRibbon(GameObject* canvas, const std::string& name, const std::string& text, Color colour) {
  GameObject* ribbon = kit::element(canvas, name, {kBoardX, kBoardY + kBoardH / 2 + 4, 600, 100});
  Color deep = colour * 0.7f;
  // Keeps the darker shade opaque, whatever the scaling did to its alpha.
  deep.a = 1;
  // Each tail rim runs from 262 to 374 off centre: the inner 28 hide under the ribbon's rim (half
  // width 290), which is drawn later.
  for (float x : {-318.0f, 318.0f}) {  // the ribbon's ends, folded behind it past the board's edges
    kit::panel(ribbon, name + "TailRim", {x, -20, 112, 72}, colors::Ink, 14);
    kit::panel(ribbon, name + "Tail", {x, -20, 100, 60}, deep, 10);
  }
  kit::panel(ribbon, name + "Rim", {0, 0, 580, 100}, colors::Ink, 24);
  kit::gradient(ribbon, name + "Face", {0, 0, 566, 86}, colour, deep, 18);
  eng::Text* t = kit::label(ribbon, name + "Text", text, 54, {0, 2, 560, 80}, colors::Light);
  t->outlineWidth = 4;
  t->outlineColor = colors::Ink;
  return ribbon;
}

eng::Text* levelLine(GameObject* parent, float y, const std::string& prefix, const std::string& suffix) {
  eng::Text* line = kit::label(parent, "LevelLine", "", 34, {0, y, 600, 48}, colors::Light);
  auto* show = parent->addComponent<ShowCurrentLevel>();
  show->text = line;
  show->prefix = prefix;
  show->suffix = suffix;
  return line;
}

eng::Text* timeUsedLine(GameObject* parent, float y) {
  eng::Text* line = kit::label(parent, "TimeUsed", "", 26, {0, y, 600, 34}, colors::Muted);
  parent->addComponent<ShowTimeUsed>()->text = line;
  return line;
}

}  // namespace prefab
