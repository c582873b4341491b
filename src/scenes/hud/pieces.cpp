/*
 * Thin builders over the kit that give the HUD's parts a common look. Plain sprites and shapes
 * have raycasts switched off so that they don't take taps meant for what lies beneath, while a
 * window keeps them on for its edge panel alone. Child positions are measured from the parent's
 * centre.
 */
#include "src/scenes/hud/pieces.h"

#include <cassert>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/scenes/hud/behaviours.h"

namespace hud {

TurningImage* turningImage(GameObject* parent, std::string name, Box box, std::shared_ptr<eng::Texture> sprite) {
  GameObject* o = kit::element(parent, std::move(name), box);
  auto* img = o->addComponent<TurningImage>();
  img->sprite = std::move(sprite);
  return img;
}

eng::Image* sprite(GameObject* parent, std::string name, Box box, std::shared_ptr<eng::Texture> tex, Color tint) {
  eng::Image* img = kit::panel(parent, std::move(name), box, tint);
  img->sprite = std::move(tex);
  img->raycastTarget = false;
  return img;
}

eng::Image* decor(GameObject* parent, std::string name, Box box, Color c, float radius) {
  eng::Image* img = kit::panel(parent, std::move(name), box, c, radius);
  img->raycastTarget = false;
  return img;
}

GameObject* faceOf(eng::Button* b) { return &b->targetGraphic->gameObject(); }

eng::Transform* glossOf(eng::Button* b) {
  // Found by name, the button's own plus "Gloss" (for "Pause", "PauseGloss"), so a button must
  // keep the name it was built with.
  eng::Transform* gloss = faceOf(b)->transform().find(b->gameObject().name() + "Gloss");
  assert(gloss && "a button of the kit has a gloss on its face");
  return gloss;
}

void pauseSign(GameObject* parent, float height, Color c) {
  // At a height of 38 each bar is about 12.2 wide and centred 11.6 to its side, leaving a gap of
  // about 11.
  float w = height * 0.32f;
  for (float side : {-1.0f, 1.0f}) decor(parent, "PauseBar", {side * w * 0.95f, 0, w, height}, c, w * 0.3f);
}

void pedalRibs(GameObject* face, float width, float top, int count, float pitch) {
  // `top` is the centre of the first rib, not its upper edge; the radius is half a rib's
  // thickness, which rounds the ends.
  for (int i = 0; i < count; ++i)
    decor(face, "Rib", {0, top - float(i) * pitch, width, pitch * 0.38f}, colors::Ink.withAlpha(0.26f), pitch * 0.19f);
}

GameObject* window(GameObject* parent, std::string name, Box box) {
  GameObject* o = kit::element(parent, std::move(name), box);
  kit::panel(o, "Edge", {0, 0, box.w, box.h}, colors::PanelEdge.withAlpha(0.96f), 28);  // takes the taps on it
  kit::gradient(o, "Back", {0, 0, box.w - 8, box.h - 8}, colors::Panel.withAlpha(0.97f), colors::Dark.withAlpha(0.97f),
                24)
      ->raycastTarget = false;
  return o;
}

float titleBand(GameObject* win, Box box, const std::string& title, float bandH, float fontSize) {
  float top = box.h / 2, inset = 12;
  // For a window 500 high and the default band, y is 250 - 12 - 33 = 205, the stripes are centred
  // at 156 and the content starts at 150.
  float y = top - inset - bandH / 2;
  kit::gradient(win, "TitleBand", {0, y, box.w - 2 * inset, bandH}, colors::Yellow, Color::hex(0xf5a516), 18)
      ->raycastTarget = false;
  kit::label(win, "Title", title, fontSize, {0, y, box.w - 60, bandH}, colors::Ink)->shadowOffset = {};
  float stripesY = y - bandH / 2 - 16;
  kit::stripes(win, "TitleStripes", {0, stripesY, box.w - 2 * inset - 40, 12}, 6)->raycastTarget = false;
  return stripesY - 6;
}

}  // namespace hud
