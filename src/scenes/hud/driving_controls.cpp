#include "src/scenes/hud/driving_controls.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/vehicle/on_screen_controls.h"
#include "engine/vehicle/vehicle_input.h"
#include "src/scenes/hud/behaviours.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/scenes/hud/pieces.h"
#include "src/scenes/hud/sprites.h"
#include "src/scenes/prefabs/icons.h"

namespace hud {

namespace {

constexpr Color kPedalAtRest{0.7f, 0.7f, 0.7f};

eng::Button* pedal(GameObject* controls, const std::string& name, const std::string& caption, Box box, Color face,
                   int ribs) {
  kit::ButtonStyle style;
  style.face = face;
  style.radius = 24;
  eng::Button* b = kit::button(controls, name, "", box, nullptr, "", {}, style);
  kit::anchor(&b->gameObject(), kBottomRight);
  float faceH = box.h - 8;
  GameObject* glow =
      &decor(faceOf(b), name + "Glow", {0, 0, box.w - 8, faceH - 8}, Color::white().withAlpha(0.3f), 20)->gameObject();
  glow->setActive(false);
  // The gloss goes over the glow (white on white looks the same either way round), so each
  // lies wholly on one opaque shape and is drawn as its colour, unblended.
  glossOf(b)->setAsLastSibling();
  pedalRibs(faceOf(b), box.w - 44, faceH / 2 - 34, ribs, 30);
  kit::label(faceOf(b), name + "Caption", caption, 22, {0, -faceH / 2 + 26, box.w - 20, 30}, colors::Ink)
      ->shadowOffset = {};
  // A pedal lights up while the player presses it (by finger, key or stick) and rests dimmed, so
  // the lit one is the one pushed, whatever the truck makes of it.
  b->normalColor = kPedalAtRest;
  b->pressedColor = Color::white();
  auto* sinks = b->gameObject().addComponent<SinksWhenPressed>();
  sinks->button = b;
  sinks->glow = glow;
  return b;
}

eng::Button* steerButton(GameObject* controls, const std::string& name, Box box, bool pointsLeft) {
  kit::ButtonStyle style;
  // Opaque, so that the ring and gloss on it are drawn as the colours they blend to.
  style.face = Color::hex(0x2b3646);
  style.radius = 34;
  eng::Button* b = kit::button(controls, name, "", box, nullptr, "", {}, style);
  kit::anchor(&b->gameObject(), kBottomLeft);
  eng::Image* ring = decor(faceOf(b), "Ring", {0, 0, box.w - 14, box.h - 22}, colors::Yellow.withAlpha(0.18f), 28);
  glossOf(b)->setAsLastSibling();
  eng::Image* a =
      sprite(faceOf(b), name + "Arrow", {pointsLeft ? -4.0f : 4.0f, 0, 70, 70}, arrowSprite(), colors::Yellow);
  if (pointsLeft) a->uvRect = {1, 0, -1, 1};
  b->normalColor = kPedalAtRest;
  b->pressedColor = Color::white();
  auto* sinks = b->gameObject().addComponent<SinksWhenPressed>();
  sinks->button = b;
  // Lit like a pedal while it steers, whether a finger, a key or a stick turns the wheels: the
  // ring as it looks under a yellow glow of 0.45.
  sinks->ring = ring;
  sinks->ringLit = colors::Yellow.withAlpha(1 - (1 - 0.18f) * (1 - 0.45f));
  return b;
}

// A box laid out on the canvas, moved to count from the centre of a full-screen group.
Box inScreenGroup(Box b) { return {b.x - W / 2, b.y - H / 2, b.w, b.h}; }

}  // namespace

GameObject* buildDrivingControls(GameObject* hud, MainLevelHud& out) {
  // A group as large as the layout: its children are placed on the canvas and each keeps to its corner.
  GameObject* controls = kit::element(hud, "mobilecontrols", {W / 2, H / 2, W, H});
  const float pedalW = 140;
  Box acc{W - kMargin - pedalW / 2, kMargin + 130, pedalW, 260};
  // Half the gas pedal, a gap of 28, then half the brake's own 160; both pedals stand on the line
  // kMargin.
  Box brk{acc.x - pedalW / 2 - 28 - 80, kMargin + 90, 160, 180};
  out.accelerator = pedal(controls, "Accelerator", "GAS", inScreenGroup(acc), colors::Yellow, 6);
  out.brake = pedal(controls, "Brake", "BRAKE", inScreenGroup(brk), colors::Red, 3);

  const float key = 150;
  // The keys leave a gap of 26: the left one ends at kMargin + 150, the right one starts at
  // kMargin + 176.
  out.left = steerButton(controls, "Left", inScreenGroup({kMargin + key / 2, kMargin + key / 2, key, key}), true);
  out.right =
      steerButton(controls, "Right", inScreenGroup({kMargin + key * 1.5f + 26, kMargin + key / 2, key, key}), false);

  TurningImage* wheelImage = turningImage(
      controls, "SteeringWheel", inScreenGroup({kMargin + 140, kMargin + 140, 280, 280}), icons::steeringWheel());
  kit::anchor(&wheelImage->gameObject(), kBottomLeft);
  out.wheel = wheelImage->gameObject().addComponent<eng::SteeringWheelWidget>();

  // Read once, at build time. The wheel's 280 square covers the same corner as the two keys, so a
  // later change of mode has to switch all three objects together.
  bool wheelMode = eng::mobileControlMode.get() == eng::kSteeringWheel;
  out.left->gameObject().setActive(!wheelMode);
  out.right->gameObject().setActive(!wheelMode);
  wheelImage->gameObject().setActive(wheelMode);

  // The driver gets the inactive steering as well, so changing mode needs no new wiring.
  out.drive = controls->addComponent<eng::OnScreenDriveControls>();
  out.drive->accelerator = out.accelerator;
  out.drive->brake = out.brake;
  out.drive->left = out.left;
  out.drive->right = out.right;
  out.drive->wheel = out.wheel;
  return controls;
}

}  // namespace hud
