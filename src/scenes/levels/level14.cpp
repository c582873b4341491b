// Level 14: drive the container truck through the port's stacks onto the quay, park at the
// berth and press Park: the ship comes alongside, the truck rolls up to the quay's edge and the
// container goes aboard.
#include <cassert>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "src/level/bays.h"
#include "src/level/health.h"
#include "src/level/site_map.h"
#include "src/machines/activation_triggers.h"
#include "src/machines/ship_sequence.h"
#include "src/scenes/levels/levels.h"
#include "src/scenes/prefabs/container_truck.h"
#include "src/scenes/prefabs/find_in_scene.h"
#include "src/scenes/prefabs/fixed_camera.h"
#include "src/scenes/prefabs/machine_controls.h"
#include "src/scenes/prefabs/props.h"
#include "src/scenes/prefabs/road_signs.h"
#include "src/scenes/prefabs/ship_quay.h"
#include "src/scenes/prefabs/site_patterns.h"

using eng::Color;
using eng::Vec3;

namespace {

constexpr float kQuayEdge = 300;
constexpr float kWaterline = 600;  // the sea's length along the quay
// Where the sequence rolls the truck to: the quay's edge beside the berth. The truck's parent,
// the port, lies so that this is (27, 1, 90) in the port's frame.
constexpr Vec3 kRollTo{295.5f, 1, 0};
constexpr Vec3 kPort = kRollTo - Vec3{27, 1, 90};
constexpr Vec3 kBerth{289, 0, 0};  // the bay on the quay, at the end of the lane along z = 0
constexpr eng::Vec2 kBerthSize{4.6f, 10.5f};  // across and along the way in
constexpr float kGateX = 262;      // where the lane's last stretch is laid
constexpr const char *kBerthName = "QuayBay", *kParkName = "ShipParkButton";

// A container's ribs and doors as one mesh and its locks as another, in place of 25 parts: on a
// software GPU each part drawn costs about as much as a box's worth of triangles, and the
// port's stacks hold about a thousand. Every container has its parts in the same places, so
// the two meshes are made once from the first and shared.
void mergeDetail(eng::GameObject* container) {
  static std::map<std::string, std::shared_ptr<eng::Mesh>> merged;  // by the name of the group
  const std::map<std::string, std::string> groupOf = {{"Rib", "Detail"}, {"Doors", "Detail"}, {"Lock", "Locks"}};
  std::map<std::string, std::vector<eng::GameObject*>> parts;
  for (int k = 0; k < container->transform().childCount(); ++k) {
    eng::GameObject& part = container->transform().child(k)->gameObject();
    if (auto g = groupOf.find(part.name()); g != groupOf.end()) parts[g->second].push_back(&part);
  }
  for (auto& [group, list] : parts) {
    std::shared_ptr<eng::Mesh>& mesh = merged[group];
    if (!mesh) {
      eng::Mesh box = eng::makePrimitive(eng::Primitive::Box);
      std::vector<eng::Vertex> vertices;
      std::vector<uint32_t> indices;
      for (eng::GameObject* part : list) {
        const eng::Transform& t = part->transform();
        assert(t.localEulerAngles() == Vec3{} && "container parts stand square");
        auto base = uint32_t(vertices.size());
        for (eng::Vertex v : box.vertices) {
          Vec3 s = t.localScale();
          v.position = t.localPosition() + Vec3{v.position.x * s.x, v.position.y * s.y, v.position.z * s.z};
          vertices.push_back(v);
        }
        for (uint32_t i : box.indices) indices.push_back(base + i);
      }
      mesh = std::make_shared<eng::Mesh>(std::move(vertices), std::move(indices));
    }
    auto material = std::make_shared<eng::Material>(list.front()->getComponent<eng::MeshRenderer>()->sharedMaterial());
    for (eng::GameObject* part : list) part->setActive(false);
    eng::GameObject::create(group, container)->addComponent<eng::MeshRenderer>(mesh, material);
  }
}

// A knock against a stack: it costs nothing, but the truck stops dead, so the player is told what
// stopped it (the first time) and the screen's edges flash as for any knock; a truck that rubs
// along a stack is told once, not on every contact.
class StackKnock : public eng::Behaviour {
 public:
  static constexpr float kGuardSeconds = 2;
  void OnCollisionEnter(eng::Collision& c) override {
    float now = eng::Time::time();
    if (!c.gameObject || !c.gameObject->compareTag("Player") || (last_ >= 0 && now - last_ < kGuardSeconds)) return;
    last_ = now;
    playerHealthbar::hit(HitBy::Container, 0);
  }

 private:
  float last_ = -1;
};

// A stack of containers, `high` boxes tall, with a collider: a wall of the port's lanes.
void stack(eng::GameObject* root, Vec3 pos, float yaw, int high, int tint) {
  const Color colours[] = {Color::hex(0xc23b2e), Color::hex(0x2f6fb0), Color::hex(0x3a8d4f), Color::hex(0xd98a1a)};
  for (int i = 0; i < high; ++i) {
    eng::GameObject* c = prefab::freightContainer(root, "Stack", pos + Vec3{0, 2.6f * float(i), 0}, yaw,
                                                  colours[(tint + i) % 4]);
    mergeDetail(c);
    if (i == 0) {
      auto* box = c->addComponent<eng::BoxCollider>();
      box->setSize({2.44f, 2.6f * float(high), 6.06f});
      box->setCenter({0, 1.3f * float(high), 0});
      c->addComponent<StackKnock>();
      auto* mark = c->addComponent<MapMark>();  // the lanes between the stacks read on the map
      mark->kind = MapKind::Wall;
      mark->size = {2.44f, 6.06f};
    }
  }
}

void build(eng::GameObject* root) {
  // The apron reaches west under the lane between the first stacks, where the truck starts: on
  // grass there it looked as if it had left the port.
  prefab::ground(root, "Apron", {250, 0.006f, 5}, {100, 90}, eng::TextureKind::Concrete, 8);
  prefab::quay(root, kQuayEdge, -60, 60, 8);
  // The waterline is closed the whole length of the sea by a striped kerb, the quay's bollards
  // standing on it: the water cannot be driven onto.
  eng::GameObject* kerb =
      prefab::solid(root, "QuayKerb", eng::Primitive::Box, {kQuayEdge + 0.3f, 0.35f, 0}, {0.6f, 0.7f, kWaterline},
                    prefab::textured(patterns::HazardStripes, {kWaterline / 2, 1}));
  // The wheels only feel the ground and the body rides above the kerb's top: its collider reaches
  // up to the body, as a barrier's does.
  auto* stop = kerb->getComponent<eng::BoxCollider>();
  stop->setSize({0.6f, 2.2f, kWaterline});
  stop->setCenter({0, (2.2f - 0.7f) / 2, 0});
  // The lane to the quay between two rows of stacks, one either side.
  for (int i = 0; i < 5; ++i) {
    stack(root, {236.0f + float(i) * 8, 0, 8.5f}, 90, 2 + i % 2, i);
    stack(root, {236.0f + float(i) * 8, 0, -9}, 90, 1 + (i + 1) % 3, i + 2);
  }
  for (int i = 0; i < 3; ++i) stack(root, {208, 0, 18.0f - float(i) * 7}, 0, 2, i + 1);
  for (int i = 0; i < 3; ++i) stack(root, {222, 0, 28.0f - float(i) * 7}, 0, 1 + i % 2, i);
  // The turn's arrow lies a few metres before the corner, clear of the stacks and ahead of the
  // truck as it sets off, not under it.
  prefab::roadArrow(root, {215, 0, 8}, 180, prefab::Lane::Left);
  prefab::roadArrow(root, {250, 0, 0}, 90, prefab::Lane::Straight);
  prefab::chevronBoard(root, {215, 0, -6}, 0, /*pointsRight=*/false);

  // The last stretch to the berth is laid as the truck drives in through the gate.
  eng::GameObject* plates = prefab::shape(root, "QuayPlates", eng::Primitive::Box, {275, 0.02f, 0}, {18, 0.04f, 6},
                                          prefab::textured(patterns::HazardStripes, {6, 2}, Color::hex(0x9aa1a9)));
  plates->setActive(false);
  prefab::triggerZone(root, "QuayGate", {kGateX, 0, kBerth.z}, {7, 3, 3})->addComponent<ShipGroundObject>()->Ground =
      plates;

  prefab::Ship ship = prefab::cargoShip(root, "Ship", {kQuayEdge + 8, 0, -85}, 8);
  eng::GameObject* port = eng::GameObject::create("Port", root);
  port->transform().setPosition(kPort);
  prefab::ContainerTruck truck = prefab::containerTruck(port, "ContainerTruck", {215, 0, 40}, 180);

  auto* sequence = eng::GameObject::create("ShipSequence", root)->addComponent<Shipparkbtnaction>();
  sequence->player = truck.body;
  sequence->shipmovemet = ship.root;
  sequence->truckanim = truck.body;
  sequence->shipcontiner = ship.container;
  sequence->truckincontiner = truck.container;
  sequence->vorncam = prefab::findInScene(root, "Main Camera");
  sequence->maincam = prefab::fixedCamera(root, "QuayCamera", {283, 13, -27}, {302, 2, 2}, /*under=*/true);
  sequence->controls = prefab::findInScene(root, "mobilecontrols");
  sequence->parkbtn = prefab::parkButton(prefab::levelCanvas(root, "QuayUI"), kParkName, sequence, "Parkbtn");

  // A P board beside the berth's far end reads from the lane, above the driving buttons.
  prefab::parkSign(root, kBerth + Vec3{3, 0, 4.2f}, -90);
  eng::GameObject* berth = prefab::parkingBay(root, kBerthName, kBerth, {kBerthSize.x, kBerthSize.y}, 90);
  // The container hides the ground just ahead of the truck from the camera: tall striped poles
  // beside the bay's closed end and a bar across them, high over the truck, show over it where the
  // bay ends, while the bay's own gantry marks its mouth. The truck rolls on through the closed end
  // to the quay's edge, so the bay's low end board stands down here and the bar closes the end.
  const float poleHeight = 5, poleOut = kBerthSize.x / 2 + 0.7f, endX = kBerth.x + kBerthSize.y / 2;
  auto stripes = prefab::textured(patterns::HazardStripes, {1, 6});
  for (float across : {-1.0f, 1.0f})
    prefab::shape(root, "BayPole", eng::Primitive::Cylinder, {endX, poleHeight / 2, kBerth.z + across * poleOut},
                  {0.3f, poleHeight, 0.3f}, stripes);
  prefab::shape(root, "BayEndBar", eng::Primitive::Box, {endX, poleHeight - 0.3f, kBerth.z}, {0.3f, 0.5f, 2 * poleOut},
                prefab::textured(patterns::HazardStripes, {4, 1}));
  for (int k = 0; k < berth->transform().childCount(); ++k) {
    eng::GameObject& piece = berth->transform().child(k)->gameObject();
    if (piece.name() == prefab::kBayEndName) piece.setActive(false);
  }
  berth->addComponent<Shipcometag>()->Shipparkbtn = sequence->parkbtn;
  sequence->finishtag = berth;
}

}  // namespace

LevelRow level14() {
  return {.number = 14,
          .title = "To the quay",
          .help = "Bring the container to the quay; the ship takes it from there.",
          .machine = Machine::ContainerTruck,
          .timeLimit = 220,
          .helpPanel = 10,
          .newRoads = Show::Hidden,
          .tharRoad = Show::Shown,
          .health2 = Show::Hidden,
          .mood = SiteMood::Overcast,
          .build = build,
          .route = {{.position = {215, 0, 22}, .speedKmh = 20},
                    {.position = {217, 0, 7}, .speedKmh = 12},
                    {.position = {227, 0, 0.5f}, .speedKmh = 14},
                    {.position = {kGateX, 0, kBerth.z}, .speedKmh = 28},
                    {.position = {280, 0, kBerth.z}, .speedKmh = 14},
                    {.position = kBerth, .speedKmh = 8, .press = kParkName}},
          .goals = {kBerthName}};
}
