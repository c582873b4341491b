#include "src/scenes/hud/machine_pictures.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "src/scenes/hud/behaviours.h"
#include "src/scenes/hud/pieces.h"

namespace hud {

namespace {

const Color kDark = Color::hex(0x39414d), kTyre = Color::hex(0x1f232b), kHub = Color::hex(0x9aa5b4),
            kGlass = Color::hex(0x9fd3f0), kSteel = Color::hex(0x8d949c), kAsphalt = Color::hex(0x1d1b1a);

// Draws the parts of one picture, in units of a picture 180 wide round its centre, y up.
struct Pen {
  GameObject* o;
  float s;  // canvas units per picture unit

  void part(const std::string& name, float x, float y, float w, float h, Color c, float radius = 0) const {
    decor(o, name, {x * s, y * s, w * s, h * s}, c, radius * s);
  }
  // A straight bar from `a` to `b`, `thick` across: for what runs on a slant.
  void bar(const std::string& name, eng::Vec2 a, eng::Vec2 b, float thick, Color c) const {
    eng::Vec2 d = b - a, mid = (a + b) * 0.5f;
    TurningImage* img = turningImage(o, name, {mid.x * s, mid.y * s, d.length() * s, thick * s}, eng::whiteTexture());
    img->color = c;
    img->raycastTarget = false;
    img->transform().setLocalRotation(eng::Quat::euler({0, 0, std::atan2(d.y, d.x) * eng::kRad2Deg}));
  }
  void wheel(float x, float y, float d) const {
    part("Tyre", x, y, d, d, kTyre, d / 2);
    part("Hub", x, y, d * 0.42f, d * 0.42f, kHub, d * 0.21f);
  }
};

// A truck's chassis, cab and three wheels, the cab painted `paint`: what the trucks share.
void truck(const Pen& p, Color paint) {
  p.part("Chassis", 2, -18, 164, 12, kDark, 4);
  p.part("Cab", 55, 10, 50, 60, paint, 9);
  p.part("Window", 60, 22, 28, 24, kGlass, 5);
  p.part("Bumper", 78, -14, 8, 14, kDark, 3);
  for (float x : {-56.0f, -24.0f, 56.0f}) p.wheel(x, -30, 36);
}

void dumpTruck(const Pen& p) {
  truck(p, colors::Yellow);
  p.part("Bed", -26, 14, 112, 50, colors::Orange, 7);
  p.part("BedRim", -26, 36, 118, 8, Color::hex(0xd4601a), 4);
  for (float x : {-62.0f, -38.0f, -14.0f, 10.0f}) p.part("BedRib", x, 12, 5, 36, Color::hex(0xd4601a), 2);
  p.part("Beacon", 48, 44, 12, 8, colors::Orange, 4);
}

void roller(const Pen& p) {
  p.part("Body", 18, 4, 112, 42, colors::Yellow, 9);
  p.part("Roof", 36, 52, 72, 9, kDark, 4);
  for (float x : {6.0f, 64.0f}) p.part("Post", x, 36, 6, 30, kDark, 2);
  p.part("Seat", 40, 30, 22, 12, kDark, 4);
  p.part("Yoke", -48, -2, 40, 12, colors::Yellow, 4);
  p.part("Drum", -52, -18, 68, 68, Color::hex(0x2b3039), 34);
  p.part("DrumFace", -52, -18, 56, 56, kHub, 28);
  p.part("DrumHub", -52, -18, 18, 18, Color::hex(0x56657a), 9);
  p.wheel(56, -26, 46);
}

// Low on its tracks: the hopper of hot mix in front, the seat under its canopy, the screed
// behind laying the black mat, steam rising off it.
void asphaltPaver(const Pen& p) {
  const Color yellow = Color::hex(0xf2b01e);
  p.part("Mat", -56, -49, 60, 6, kAsphalt, 2);
  p.part("Track", 10, -34, 104, 24, kTyre, 12);
  for (float x : {-30.0f, 0.0f, 30.0f, 50.0f}) p.part("TrackRoller", x, -34, 12, 12, kDark, 6);
  p.part("Body", 0, -6, 104, 34, yellow, 8);
  p.part("Hopper", 68, 0, 44, 38, Color::hex(0xd9901a), 4);
  p.part("Mix", 66, 20, 38, 14, kAsphalt, 7);
  p.part("PushRoller", 84, -38, 12, 12, kSteel, 6);
  for (float x : {-46.0f, 12.0f}) p.part("Post", x, 32, 5, 40, kDark, 2);
  p.part("Canopy", -16, 54, 74, 8, yellow, 3);
  p.part("Seat", -20, 20, 22, 14, kDark, 4);
  p.part("Screed", -64, -36, 34, 18, kSteel, 3);
  p.part("ScreedTop", -64, -24, 38, 8, yellow, 3);
  p.part("Steam", -82, -14, 14, 14, colors::Light.withAlpha(0.35f), 7);
  p.part("Steam", -80, 0, 10, 10, colors::Light.withAlpha(0.25f), 5);
}

// On its tracks, the cab between the hood and the engine, the lift arms reaching from the cab's
// sides down to the bucket in front.
void dozer(const Pen& p) {
  const Color yellow = Color::hex(0xf3b51b), arm = Color::hex(0xd99a0c), dark = Color::hex(0x2a2e35);
  p.part("Track", -4, -34, 128, 30, Color::hex(0x5a5d63), 15);
  for (float x : {-52.0f, 44.0f}) p.part("Idler", x, -34, 24, 24, dark, 12);
  for (float x : {-22.0f, 12.0f}) p.part("TrackRoller", x, -36, 14, 14, dark, 7);
  p.part("Engine", -50, -2, 40, 30, yellow, 6);
  p.part("Hood", 32, -4, 46, 28, yellow, 6);
  p.part("Grille", 54, -4, 4, 20, dark, 1);
  p.part("Stack", 36, 18, 6, 18, kSteel, 2);
  p.part("Cab", -10, 28, 46, 52, yellow, 8);
  p.part("Window", -6, 38, 30, 24, kGlass, 5);
  p.part("CabRoof", -10, 56, 54, 7, dark, 3);
  p.part("Beacon", -20, 63, 10, 7, colors::Orange, 3);
  p.part("Ripper", -74, -34, 7, 22, dark, 2);
  p.bar("Arm", {-30, 16}, {42, 12}, 10, arm);
  p.bar("Arm", {38, 14}, {76, -24}, 10, arm);
  p.part("ArmPin", -30, 16, 12, 12, dark, 6);
  p.part("BucketBack", 84, -26, 10, 42, dark, 3);
  p.part("BucketFloor", 70, -44, 30, 8, dark, 3);
  p.part("BucketEdge", 54, -44, 8, 6, kSteel, 2);
  p.part("BucketRock", 70, -30, 24, 20, Color::hex(0x9a9186), 9);
}

// A white cab with a red stripe, and the orange drum with its spiral bands, higher at the back,
// over the chute.
void concreteTruck(const Pen& p) {
  truck(p, Color::hex(0xf3f3ef));
  p.part("CabStripe", 55, -6, 50, 8, Color::hex(0xc8352b), 2);
  const Color orange = Color::hex(0xf07a1a), band = Color::hex(0xf4f1ea);
  for (float x : {-60.0f, 24.0f}) p.part("DrumFrame", x, -4, 8, 22, kDark, 2);
  p.part("DrumRear", -72, 30, 26, 42, orange, 13);
  p.part("Drum", -22, 22, 96, 62, orange, 28);
  p.part("DrumFront", 30, 16, 18, 44, orange, 9);
  for (float start : {-54.0f, -20.0f}) p.bar("DrumBand", {start, -4}, {start + 30, 48}, 7, band);
  p.part("Chute", -80, 2, 12, 6, kSteel, 2);
  p.part("Chute", -85, -6, 8, 10, kSteel, 2);
}

// A blue cab and a flatbed stacked with pipes, their open ends towards the back, strapped down.
void pipeTruck(const Pen& p) {
  truck(p, Color::hex(0x2f6fb8));
  p.part("Flatbed", -26, -7, 118, 8, Color::hex(0x6b4a2f), 2);
  for (float x : {-82.0f, 28.0f}) p.part("Stake", x, 12, 5, 32, kSteel, 2);
  for (int row = 0; row < 3; ++row) {
    float y = 5 + float(row) * 15, back = -78 + float(row % 2) * 6;
    p.part("Pipe", back + 52, y, 104, 15, Color::hex(0xd9672a), 7);
    p.part("PipeEnd", back, y, 17, 17, Color::hex(0xe88a4a), 8.5f);
    p.part("PipeBore", back, y, 8, 8, kTyre, 4);
  }
  for (float x : {-46.0f, 4.0f}) p.part("Strap", x, 20, 5, 50, Color::hex(0xe0b020), 2);
}

// A red cab with its chrome stack, pulling a ribbed blue container with its doors at the back.
void containerTruck(const Pen& p) {
  truck(p, Color::hex(0xc23b2e));
  p.part("Stack", 26, 30, 6, 50, Color::hex(0xc9ced4), 3);
  p.part("Container", -30, 20, 112, 60, Color::hex(0x2f6fb0), 3);
  for (float x = -70; x <= 10; x += 12) p.part("Rib", x, 20, 4, 52, Color::hex(0x4a8ad0), 1);
  p.part("Doors", -82, 20, 8, 60, Color::hex(0x24578c), 2);
  for (float y : {6.0f, 34.0f}) p.part("DoorLock", -82, y, 10, 4, kSteel, 1);
}

}  // namespace

GameObject* machinePicture(GameObject* parent, Box box, Machine m) {
  GameObject* o = kit::element(parent, "Machine", box);
  Pen p{o, box.w / 180};
  p.part("Shadow", 0, -52, 176, 12, Color::black().withAlpha(0.3f), 6);
  switch (m) {
    case Machine::DumpTruck: dumpTruck(p); break;
    case Machine::Roller: roller(p); break;
    case Machine::AsphaltPaver: asphaltPaver(p); break;
    case Machine::Dozer: dozer(p); break;
    case Machine::ConcreteTruck: concreteTruck(p); break;
    case Machine::PipeTruck: pipeTruck(p); break;
    case Machine::ContainerTruck: containerTruck(p); break;
  }
  return o;
}

}  // namespace hud
