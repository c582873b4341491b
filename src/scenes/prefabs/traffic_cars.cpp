/*
 * Builds a self-driving car out of primitives from one row of proportions. trafficCar makes a
 * holder with the car inside it, gives the car a rigid body and one box collider, has bodywork add
 * the visible parts, then hangs four wheels on it and hands them to the driving script with the
 * route. Everything is laid out in the car's own frame, where the road lies at y = -kCarRideHeight
 * and the nose points to +z. Collider and bodywork are worked out separately from the same
 * proportions and clearance, so a change to one has to be carried into the other.
 */
#include "src/scenes/prefabs/traffic_cars.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/material.h"
#include "engine/vehicle/machine_sound.h"
#include "src/level/machine_table.h"
#include "src/machines/obstacles.h"
#include "src/machines/traffic.h"
#include "src/scenes/prefabs/machine_kit.h"

namespace prefab {

using eng::Color;
using eng::GameObject;
using eng::Primitive;
using eng::Vec3;

namespace {

// The proportions of one kind of car, metres. The greenhouse is the glazed upper body: a cabin
// under the roof with the windscreen and the rear window sloping down from it.
struct Proportions {
  float length, width;
  float bodyHeight;                      // the painted lower body
  float roofLength, glassHeight, roofZ;  // the cabin under the roof and where its centre sits
  float windscreen, rearWindow;          // how far the slopes reach forward and back
  float roofThickness;
  float wheelbase;
};

// Each row fills Proportions by position, so adding or moving a field there means changing all
// four rows here.
Proportions proportionsOf(CarShape s) {
  switch (s) {
    case CarShape::Hatchback: return {3.9f, 1.75f, 0.62f, 1.3f, 0.55f, -0.45f, 0.75f, 0.2f, 0.06f, 2.5f};
    case CarShape::Saloon: return {4.6f, 1.8f, 0.58f, 1.3f, 0.5f, -0.2f, 0.8f, 0.6f, 0.06f, 2.75f};
    case CarShape::Van: return {4.9f, 1.95f, 0.85f, 3.3f, 0.6f, -0.6f, 0.55f, 0.0f, 0.3f, 3.0f};
    case CarShape::Pickup: return {5.2f, 1.9f, 0.75f, 1.2f, 0.55f, 0.45f, 0.6f, 0.05f, 0.08f, 3.1f};
  }
  // Reached only by a value outside the enum; the call ends at once because Saloon has its own
  // case.
  return proportionsOf(CarShape::Saloon);
}

// Used by both the bodywork and the hull collider, which keeps the solid box off the road by the
// same gap as the paint.
constexpr float kClearance = 0.25f;  // under the body
constexpr float kWheelRadius = 0.36f;
constexpr float kSuspension = 0.25f;
constexpr float kMass = 1200;
// Together with kMass this sets how far the wheels sink at rest, which carWheel allows for;
// changing either one moves the mounting height with it.
constexpr float kSpring = 35000;

// Lower body, greenhouse, roof, bumpers, grille, lamps: the look of the car.
void bodywork(GameObject* car, CarShape shape, const Proportions& p, Color paint) {
  const float ground = -kCarRideHeight, bodyY = ground + kClearance + p.bodyHeight / 2;
  const float top = ground + kClearance + p.bodyHeight, halfL = p.length / 2;
  auto paintMat = glossy(paint);
  auto trim = eng::makeMaterial(Color::hex(0x24272b));
  part(car, "Body", Primitive::RoundedBox, {0, bodyY, 0}, {p.width, p.bodyHeight, p.length}, paintMat);
  // The cabin, its two glass slopes (a wedge rises towards +z), the roof and the door pillars.
  const float glassY = top + p.glassHeight / 2 - 0.02f, glassW = p.width - 0.14f;
  part(car, "Cabin", Primitive::Box, {0, glassY, p.roofZ}, {glassW, p.glassHeight, p.roofLength}, glass());
  // The half turn puts the wedge's high edge against the cabin and lets it fall towards the
  // bonnet; the rear window needs no turn.
  part(car, "Windscreen", Primitive::Wedge, {0, glassY, p.roofZ + p.roofLength / 2 + p.windscreen / 2},
       {glassW, p.glassHeight, p.windscreen}, glass(), {0, 180, 0});
  // The van has a reach of 0 here, its cabin ending upright, and a wedge of no depth is left out.
  if (p.rearWindow > 0)
    part(car, "RearWindow", Primitive::Wedge, {0, glassY, p.roofZ - p.roofLength / 2 - p.rearWindow / 2},
         {glassW, p.glassHeight, p.rearWindow}, glass());
  // The roof's underside is 4 cm below the nominal glass top and the glass itself is sunk 2 cm, so
  // the two overlap by 2 cm and no gap shows.
  part(car, "Roof", Primitive::RoundedBox, {0, top + p.glassHeight + p.roofThickness / 2 - 0.04f, p.roofZ},
       {p.width - 0.1f, p.roofThickness, p.roofLength + 0.1f}, paintMat);
  for (float side : {-1.0f, 1.0f}) {
    part(car, "Pillar", Primitive::Box, {side * (glassW / 2 + 0.01f), glassY, p.roofZ + 0.1f},
         {0.03f, p.glassHeight, 0.12f}, paintMat);
    part(car, "Mirror", Primitive::RoundedBox, {side * (p.width / 2 + 0.08f), top + 0.12f, p.roofZ + p.roofLength / 2 + p.windscreen * 0.7f},
         {0.16f, 0.12f, 0.1f}, paintMat);
    // Centred 3 mm outside the paint and 2 cm thick, the strip stands 13 mm proud; flush faces
    // would flicker against each other.
    part(car, "Trim", Primitive::Box, {side * (p.width / 2 + 0.003f), bodyY - 0.08f, 0}, {0.02f, 0.08f, p.length - 0.6f},
         trim);
  }
  if (shape == CarShape::Pickup) {  // the open load bed behind the cab
    // From the tail to 0.1 m short of the cabin's back: for the pickup 2.6 + 0.45 - 0.6 - 0.1 =
    // 2.35 m, centred at z = -1.425.
    float bedLength = halfL + p.roofZ - p.roofLength / 2 - 0.1f;
    float bedZ = -halfL + bedLength / 2;
    for (float side : {-1.0f, 1.0f})
      part(car, "BedSide", Primitive::Box, {side * (p.width / 2 - 0.05f), top + 0.2f, bedZ}, {0.1f, 0.4f, bedLength},
           paintMat);
    part(car, "Tailgate", Primitive::Box, {0, top + 0.2f, -halfL + 0.08f}, {p.width - 0.1f, 0.4f, 0.1f}, paintMat);
    part(car, "BedFloor", Primitive::Box, {0, top + 0.01f, bedZ}, {p.width - 0.2f, 0.03f, bedLength}, trim);
  }
  for (float z : {halfL, -halfL})
    part(car, "Bumper", Primitive::RoundedBox, {0, ground + kClearance + 0.12f, z}, {p.width + 0.04f, 0.22f, 0.2f},
         trim);
  part(car, "Grille", Primitive::Box, {0, bodyY + 0.05f, halfL + 0.005f}, {p.width * 0.45f, 0.16f, 0.02f}, trim);
  for (float side : {-1.0f, 1.0f}) {
    float x = side * (p.width / 2 - 0.28f);
    part(car, "Headlight", Primitive::RoundedBox, {x, bodyY + 0.1f, halfL + 0.005f}, {0.36f, 0.14f, 0.04f},
         lamp(Color::hex(0xfff4d6)));
    part(car, "TailLight", Primitive::RoundedBox, {x, bodyY + 0.12f, -halfL - 0.005f}, {0.32f, 0.12f, 0.04f},
         lamp(Color::hex(0xd0241c)));
  }
  part(car, "Plate", Primitive::Box, {0, bodyY - 0.05f, -halfL - 0.01f}, {0.5f, 0.12f, 0.02f},
       eng::makeMaterial(Color::hex(0xf0e8c8)));
}

// A wheel collider and the tyre that follows it.
eng::WheelCollider* carWheel(GameObject* car, const std::string& name, Vec3 groundContact) {
  // The suspension top sits where the spring holds a quarter of the car at rest.
  float sag = kMass * 9.81f / 4 / kSpring;
  // At rest the spring gives 1200 * 9.81 / 4 / 35000, about 0.084 m, so the mount sits 0.25 + 0.36
  // - 0.084 = 0.526 m above the road and the tyre just touches it.
  float top = groundContact.y + kSuspension + kWheelRadius - sag;
  GameObject* w = pivot(car, name, {groundContact.x, top, groundContact.z});
  auto* wc = w->addComponent<eng::WheelCollider>();
  wc->radius = kWheelRadius;
  wc->suspensionDistance = kSuspension;
  wc->spring = kSpring;
  wc->damper = 4500;
  wc->forwardGrip = 1.8f;
  wc->sideGrip = 1.5f;
  // The tyre hangs on the car beside the collider's pivot, not under it, and starts at the resting
  // height, one radius above the road.
  GameObject* model = pivot(car, name + "Model", {groundContact.x, groundContact.y + kWheelRadius, groundContact.z});
  model->addComponent<wheelalign>()->corresponding = wc;
  tyreMesh(model, kWheelRadius, 0.26f, Color::hex(0x1b1b1b));
  return wc;
}

}  // namespace

GameObject* trafficCar(GameObject* parent, const std::string& name, CarShape shape, Color paint, Vec3 pos, float yaw,
                       GameObject* route, int firstWaypoint) {
  const Proportions p = proportionsOf(shape);
  GameObject* holder = GameObject::create(name, parent);
  // The returned object is this inner one, which carries the physics; the holder is reached as its
  // parent.
  GameObject* car = GameObject::create("Car", holder);
  car->setTag("AIcars");
  // pos is a point on the road, so the origin is lifted by the ride height that the layout below
  // takes off again.
  car->transform().setPosition(pos + Vec3{0, kCarRideHeight, 0});
  car->transform().setLocalEulerAngles({0, yaw, 0});
  auto* rb = car->addComponent<eng::Rigidbody>();
  rb->setMass(kMass);
  rb->angularDrag = 0.5f;
  float hullBottom = -kCarRideHeight + kClearance;
  float hullTop = hullBottom + p.bodyHeight + p.glassHeight + p.roofThickness;
  auto* hull = car->addComponent<eng::BoxCollider>();
  // One box over the full length, so the space above the bonnet and a pickup's bed is solid too. A
  // hatchback's runs from -1.05 to 0.18, 1.23 m high and centred at -0.435.
  hull->setSize({p.width, hullTop - hullBottom, p.length});
  hull->setCenter({0, (hullTop + hullBottom) / 2, 0});
  bodywork(car, shape, p, paint);

  // Half the distance between wheels on one axle, and half the wheelbase: 0.675 and 1.25 for a
  // hatchback.
  const float ground = -kCarRideHeight, track = p.width / 2 - 0.2f, axle = p.wheelbase / 2;
  auto* drive = car->addComponent<AICarScript>();
  drive->FrontLeftWheel = carWheel(car, "WheelFL", {-track, ground, axle});
  drive->FrontRightWheel = carWheel(car, "WheelFR", {track, ground, axle});
  drive->RearLeftWheel = carWheel(car, "WheelRL", {-track, ground, -axle});
  drive->RearRightWheel = carWheel(car, "WheelRR", {track, ground, -axle});
  // Given in the car's frame: -1.3 + 0.35 = -0.95, a point 0.35 m above the road.
  drive->vehicleCenterOfMass = ground + 0.35f;
  drive->steeringSharpness = 25;
  drive->GearRatio = {0.25f, 0.12f, 0.06f, 0.03f};
  drive->EngineTorque = 100;
  drive->waypointContainer = route;
  drive->currentWaypoint = firstWaypoint;
  car->addComponent<checkForRendering1>()->halfWidth = p.width / 2;
  car->addComponent<PlayerHitObstacle>();
  car->addComponent<eng::MachineSound>()->tone = site_tones::car();
  car->addComponent<eng::BlobShadow>();  // its shadow where no shadow map is drawn
  return car;
}

}  // namespace prefab
