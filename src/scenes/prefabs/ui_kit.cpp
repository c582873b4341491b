#include "src/scenes/prefabs/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/texture_gen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/scenes/prefabs/site_patterns.h"

namespace kit {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// Keeps its element as large as the canvas and centred on it, whatever the window's shape.
class FillScreen : public eng::Behaviour {
 public:
  // Fitted once at the start so the first frame is right, then again each frame to follow a
  // resized window.
  void Awake() override { fit(); }
  void LateUpdate() override { fit(); }

 private:
  void fit() {
    auto* r = gameObject().getComponent<eng::UIRect>();
    if (!r) return;
    r->size = eng::ui::canvasSize();
    r->pivot = {0.5f, 0.5f};
    r->anchor = Vec2{0.5f, 0.5f};
    transform().setPosition({eng::ui::kReferenceWidth / 2, eng::ui::kReferenceHeight / 2, 0});
  }
};

// `px` must hold w * h * 4 bytes. Repeating is off so that opposite edges do not bleed into each
// other.
std::shared_ptr<eng::Texture> spriteTexture(int w, int h, std::vector<uint8_t> px) {
  auto t = std::make_shared<eng::Texture>(w, h, eng::TextureFormat::RGBA8, std::move(px));
  t->repeat = false;
  t->mipmaps = false;
  return t;
}

// Turns a distance into an edge one pixel wide: -0.5 or less gives 1, exactly on the outline gives
// 0.5, and 0.5 or more gives 0.
float coverage(float signedDistancePx) { return std::clamp(0.5f - signedDistancePx, 0.0f, 1.0f); }

// Signed distance to a rounded rectangle (centre c, half size h, corner r); negative inside.
float roundedBox(Vec2 p, Vec2 c, Vec2 h, float r) {
  // For a half size of 10 and a corner of 2, a point 11 to the right of the centre has qx = 3 and
  // qy = -8, giving 3 + 0 - 2 = 1 pixel outside.
  float qx = std::fabs(p.x - c.x) - h.x + r, qy = std::fabs(p.y - c.y) - h.y + r;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Clamping comes first because converting an out-of-range float to an integer is undefined. Adding
// 0.5 rounds to nearest, so 0.5 becomes 128.
uint8_t byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GameObject* makeCanvas(std::string name, int sortOrder) {
  GameObject* o = GameObject::create(std::move(name));
  o->addComponent<eng::Canvas>()->sortOrder = sortOrder;
  return o;
}

GameObject* element(GameObject* parent, std::string name, Box box) {
  GameObject* o = GameObject::create(std::move(name), parent);
  o->addComponent<eng::UIRect>(Vec2{box.w, box.h});
  o->transform().setLocalPosition({box.x, box.y, 0});
  return o;
}

GameObject* anchor(GameObject* o, Vec2 where) {
  // An object without a rectangle is left as it is. The object is returned either way so that
  // calls can be nested.
  if (auto* r = o->getComponent<eng::UIRect>()) r->anchor = where;
  return o;
}

void fillScreen(GameObject* o) {
  // The rectangle has to exist before the behaviour is added, since fit() returns without doing
  // anything when it finds none.
  if (!o->getComponent<eng::UIRect>()) o->addComponent<eng::UIRect>();
  o->addComponent<FillScreen>();
}

eng::Image* panel(GameObject* parent, std::string name, Box box, Color color, float radius) {
  return element(parent, std::move(name), box)->addComponent<eng::Image>(color, radius);
}

eng::Image* gradient(GameObject* parent, std::string name, Box box, Color top, Color bottom, float radius) {
  static std::map<std::tuple<uint32_t, uint32_t>, std::shared_ptr<eng::Texture>> made;
  std::shared_ptr<eng::Texture>& tex = made[{top.rgba8(), bottom.rgba8()}];
  constexpr int kRows = 64;
  if (!tex) {
    std::vector<uint8_t> px;
    for (int y = 0; y < kRows; ++y) {  // rows run bottom up
      Color c = eng::lerp(bottom, top, float(y) / float(kRows - 1));
      for (int x = 0; x < 2; ++x) px.insert(px.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    }
    // Sampled as the hazard stripes are (tiled, mipmapped): a software GPU builds a program
    // variant per way a texture is sampled, and the splash draws both in its first frame.
    tex = std::make_shared<eng::Texture>(2, kRows, eng::TextureFormat::RGBA8, std::move(px));
  }
  eng::Image* img = panel(parent, std::move(name), box, Color::white(), radius);
  img->sprite = tex;
  // Texel centres only, across and from the bottom row's to the top row's: nothing of the
  // other end wraps in.
  img->uvRect = {0.25f, 0.5f / kRows, 0.5f, float(kRows - 1) / kRows};
  return img;
}

eng::Image* stripes(GameObject* parent, std::string name, Box box, float radius) {
  eng::Image* img = panel(parent, std::move(name), box, Color::white(), radius);
  img->sprite = eng::sharedTexture(patterns::HazardStripes);
  // The texture has four stripe pairs a tile across its diagonal; show a sixth of a tile per
  // band height, so one pair spans about one and a half band heights along the band.
  constexpr float kTilePerHeight = 0.16f;
  img->uvRect = {0, 0, box.w / std::max(box.h, 1.0f) * kTilePerHeight, kTilePerHeight};
  return img;
}

eng::Text* label(GameObject* parent, std::string name, std::string text, float size, Box box, Color color,
                 eng::TextAlign align) {
  auto* t = element(parent, std::move(name), box)->addComponent<eng::Text>(std::move(text), size, align);
  t->color = color;
  t->shadowOffset = {0, -std::max(1.5f, size * 0.06f)};
  t->shadowColor = Color::black().withAlpha(0.35f);
  return t;
}

eng::Button* button(GameObject* parent, std::string name, std::string text, Box box, eng::Behaviour* target,
                    std::string method, std::string argument, const ButtonStyle& style) {
  box.w = std::max(box.w, kMinTouch);
  box.h = std::max(box.h, kMinTouch);
  float radius = style.radius >= 0 ? style.radius : std::min(box.h, box.w) * 0.3f;
  float lip = std::clamp(box.h * 0.08f, 3.0f, 8.0f);
  Color under = style.face * 0.62f;
  under.a = style.face.a;

  std::string base = name;
  GameObject* o = element(parent, std::move(name), box);
  o->addComponent<eng::Image>(under, radius);
  eng::Image* face = panel(o, base + "Face", {0, lip / 2, box.w, box.h - lip}, style.face, radius);
  face->raycastTarget = false;
  // A soft highlight over the upper half of the face.
  eng::Image* gloss = panel(&face->gameObject(), base + "Gloss",
                            {0, (box.h - lip) * 0.25f, box.w - radius * 0.6f, (box.h - lip) * 0.42f},
                            Color::white().withAlpha(0.16f), radius * 0.8f);
  gloss->raycastTarget = false;
  float size = style.fontSize > 0 ? style.fontSize : std::min(box.h * 0.42f, 44.0f);
  eng::Text* caption = label(&face->gameObject(), base + "Text", std::move(text), size, {0, 0, box.w - 8, box.h - lip},
                             style.text);
  // Dark captions get a faint light edge below, light ones a soft dark shadow.
  bool lightText = style.text.r + style.text.g + style.text.b >= 1.5f;
  caption->shadowColor = lightText ? Color::black().withAlpha(0.35f) : Color::white().withAlpha(0.25f);
  caption->shadowOffset = {0, lightText ? -2.0f : -1.5f};

  auto* b = o->addComponent<eng::Button>();
  b->targetGraphic = face;
  b->onClick = {target, std::move(method), std::move(argument)};
  return b;
}

eng::Image* bar(GameObject* parent, std::string name, Box box, const BarColors& colors) {
  std::string base = name;
  eng::Image* track = panel(parent, std::move(name), box, colors.back, box.h / 2);
  track->raycastTarget = false;
  // A height of 20 gives an inset of 3 and a fill 14 high. The inset is at least 2, so the bar
  // must be taller than 4 for any fill to remain.
  float inset = std::clamp(box.h * 0.15f, 2.0f, 5.0f);
  eng::Image* fill = panel(&track->gameObject(), base + "Fill", {0, 0, box.w - 2 * inset, box.h - 2 * inset},
                           colors.fill, (box.h - 2 * inset) / 2);
  fill->raycastTarget = false;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillAmount = 1;
  // Returns the fill and not the track, so the caller can set fillAmount directly. The track is
  // its parent.
  return fill;
}

eng::Image* star(GameObject* parent, std::string name, Box box, Color color) {
  eng::Image* img = panel(parent, std::move(name), box, color);
  img->sprite = eng::sharedTexture(patterns::Star);
  img->raycastTarget = false;
  return img;
}

eng::Image* lock(GameObject* parent, std::string name, Box box, Color color) {
  eng::Image* img = panel(parent, std::move(name), box, color);
  img->sprite = lockSprite();
  img->raycastTarget = false;
  return img;
}

std::shared_ptr<eng::Texture> lockSprite() {
  static std::shared_ptr<eng::Texture> tex;
  // Drawn on the first call and shared afterwards. The pixels are white with the shape in alpha,
  // so each image's own colour tints the icon.
  if (tex) return tex;
  constexpr int kSize = 128;
  std::vector<uint8_t> px;
  px.reserve(size_t(kSize * kSize * 4));
  const float s = kSize;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
      // The body: a rounded block in the lower part.
      float body = roundedBox(p, {0.5f * s, 0.3f * s}, {0.34f * s, 0.25f * s}, 0.08f * s);
      // The shackle: an arch above the body, its legs running down into it.
      Vec2 c{0.5f * s, 0.6f * s};
      float rOuter = 0.25f * s, thick = 0.09f * s;
      float shackle;
      if (p.y >= c.y) {
        float d = std::hypot(p.x - c.x, p.y - c.y);
        // Distance to a ring whose middle line has radius 32 - 5.76 = 26.24 pixels. The legs below
        // are centred at the same offset, so the arch runs straight into them.
        shackle = std::fabs(d - (rOuter - thick / 2)) - thick / 2;
      } else {
        float legX = std::min(std::fabs(p.x - (c.x - rOuter + thick / 2)), std::fabs(p.x - (c.x + rOuter - thick / 2)));
        shackle = std::max(legX - thick / 2, p.y - c.y);
        // Ends the legs at 0.4 of the height. The body's top is at 0.55, so they reach well into
        // it and leave no seam.
        shackle = std::max(shackle, (0.4f * s) - p.y);
      }
      // The keyhole: a round hole with a slot below it, cut from the body.
      float hole = std::hypot(p.x - 0.5f * s, p.y - 0.33f * s) - 0.065f * s;
      float slot = roundedBox(p, {0.5f * s, 0.23f * s}, {0.028f * s, 0.08f * s}, 0.02f * s);
      float key = std::min(hole, slot);
      // The larger of the body and the negated key cuts the keyhole out, and the smaller of that
      // and the shackle joins the two shapes.
      float lockShape = std::min(std::max(body, -key), shackle);
      float a = coverage(lockShape);
      px.insert(px.end(), {255, 255, 255, byte(a)});
    }
  tex = spriteTexture(kSize, kSize, std::move(px));
  return tex;
}

void ChoiceRow::add(eng::Button* option, std::function<bool()> chosen) {
  eng::Graphic* face = option->targetGraphic;
  std::vector<eng::Text*> texts;
  // button() puts its caption below the face, which is why the search starts there. The texts are
  // collected once, so a text added later keeps its own colour.
  if (face) texts = face->gameObject().getComponentsInChildren<eng::Text>(true);
  options_.push_back({face, std::move(texts), std::move(chosen)});
}

void ChoiceRow::Update() {
  for (const Option& o : options_) {
    // Asked for each option every frame, so `chosen` must hold a callable and should be cheap.
    // Each option answers for itself, and nothing here limits the row to one highlighted choice.
    // Colours set elsewhere on these faces and texts are overwritten at the next update.
    bool on = o.chosen();
    if (o.face) o.face->color = on ? colors::Yellow : colors::Steel;
    for (eng::Text* t : o.texts) t->color = on ? colors::Ink : colors::Light;
  }
}

}  // namespace kit
