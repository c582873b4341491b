#include "src/level/level_table.h"

#include <cassert>

// The builders, each in its own file of src/scenes/levels/.
void buildLevel1(eng::GameObject* root);
void buildLevel2(eng::GameObject* root);
void buildLevel3(eng::GameObject* root);
void buildLevel4(eng::GameObject* root);
void buildLevel5(eng::GameObject* root);
void buildLevel6(eng::GameObject* root);
void buildLevel7(eng::GameObject* root);
void buildLevel8(eng::GameObject* root);
void buildLevel9(eng::GameObject* root);
void buildLevel10(eng::GameObject* root);
void buildLevel11(eng::GameObject* root);
void buildLevel12(eng::GameObject* root);
void buildLevel13(eng::GameObject* root);
void buildLevel14(eng::GameObject* root);
void buildLevel15(eng::GameObject* root);

namespace {

using M = Machine;
constexpr Show kShown = Show::Shown, kHidden = Show::Hidden, kSame = Show::Unchanged;

// The table, checked once: one row per level, in order.
const std::vector<LevelRow>& checked(const std::vector<LevelRow>& t) {
  assert(int(t.size()) == kLevelCount);
  for ([[maybe_unused]] size_t i = 0; i < t.size(); ++i) assert(t[i].number == int(i) + 1 && "rows in level order");
  return t;
}

const std::vector<LevelRow>& rows() {
  static const std::vector<LevelRow> table = {
      {.number = 1, .title = "Depot run",
       .help = "Drive the dump truck out of the depot, follow the site road and park it in the marked bay.",
       .machine = M::DumpTruck, .timeLimit = 150, .helpPanel = 1, .newRoads = kShown, .tharRoad = kSame,
       .health2 = kHidden, .build = buildLevel1,
       .route = {{{-120, 0, -60}, false, 30}, {{-120, 0, 8}, false, 30}, {{-115, 0, 17}, false, 16},
                 {{-104, 0, 20}, false, 26}, {{-68, 0, 20}, false, 18}, {{-54, 0, 20}, false, 10}},
       .goals = {"Bay"}},
      {.number = 2, .title = "Fresh asphalt",
       .help = "Roll the fresh asphalt all the way to the end of the section. Keep out of the ditches!",
       .machine = M::Roller, .timeLimit = 180, .helpPanel = 2, .newRoads = kHidden, .tharRoad = kSame,
       .health2 = kHidden, .build = buildLevel2,
       .route = {{{40, 0, -50}, false, 12}, {{40, 0, 40}, false, 12}},
       .goals = {"SectionEnd"}},
      {.number = 3, .title = "Tight bay",
       .help = "Back the truck down the lane into the tight bay. Every crash costs health.",
       .machine = M::DumpTruck, .timeLimit = 180, .helpPanel = 3, .newRoads = kHidden, .tharRoad = kSame,
       .health2 = kHidden, .build = buildLevel3,
       .route = {{{150, 0, 20}, true, 9}, {{149.2f, 0, 12}, true, 9}, {{150.8f, 0, 0}, true, 9},
                 {{149.2f, 0, -12}, true, 9}, {{150, 0, -24}, true, 8}, {{150, 0, -40}, true, 6}},
       .goals = {"Bay"}},
      {.number = 4, .title = "Excavator load",
       .help = "Park beside the excavator and let it load three scoops into the bed.",
       .machine = M::DumpTruck, .timeLimit = 180, .helpPanel = 4, .newRoads = kHidden, .tharRoad = kSame,
       .health2 = kShown, .build = buildLevel4,
       .route = {{{-30, 0, -15}, false, 22}, {{-14, 0, -15}, false, 14}, {{-8.6f, 0, -10}, false, 10},
                 {{-7.6f, 0, -3}, false, 10}, {{-7.6f, 0, 6}, false, 8}},
       .goals = {"Parkingtrigger"}},
      {.number = 5, .title = "Hot mix",
       .help = "Lay the asphalt strip and reach the end before the hot mix sets.",
       .machine = M::AsphaltPaver, .timeLimit = 180, .helpPanel = 5, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kShown, .build = buildLevel5,
       // Through the start zone at the paver's laying pace, straight down the bed to its end.
       .route = {{{-20, 0, -36}, false, 9}, {{-20, 0, 0}, false, 9}, {{-20, 0, 40}, false, 9}},
       .goals = {"AsphaltEnd"}},
      {.number = 6, .title = "Boulder lift",
       .help = "Drive into the small boulder under the beacon: the bucket lifts it and drops it on the heap.",
       .machine = M::Dozer, .timeLimit = 200, .helpPanel = 6, .newRoads = kShown, .tharRoad = kHidden,
       .health2 = kHidden, .build = buildLevel6,
       .route = {{{-80, 0, 60}, false, 12}, {{-80, 0, 72}, false, 10}, {{-84, 0, 80}, false, 9},
                 {{-90, 0, 87}, false, 9}, {{-93, 0, 96.5f}, false, 6}},
       .goals = {"Boulder"}},
      {.number = 7, .title = "Concrete pour",
       .help = "Back into the bay behind you to pour, then follow the road right to the gates and park in the second bay.",
       .machine = M::ConcreteTruck, .timeLimit = 200, .helpPanel = 7, .newRoads = kShown, .tharRoad = kHidden,
       .health2 = kHidden, .build = buildLevel7,
       // Back into the first bay and pour until the second shows, then round to the gates.
       .route = {{{66, 0, -38}, true, 6}, {.position = {66, 0, -46}, .reverse = true, .speedKmh = 4, .waitFor = "Bay2"},
                 {{66, 0, -20}, false, 20}, {{66, 0, 1}, false, 16}, {{73, 0, 8}, false, 12},
                 {{85, 0, 8}, false, 12}, {{92, 0, 15}, false, 10}, {{92, 0, 27}, false, 10},
                 {{92, 0, 38}, false, 8}},
       .goals = {"Bay1", "Bay2"}},
      {.number = 8, .title = "Crate hunt",
       .help = "Collect the ten material crates around the site.",
       .machine = M::DumpTruck, .timeLimit = 150, .helpPanel = 8, .newRoads = kShown, .tharRoad = kHidden,
       .health2 = kShown, .build = buildLevel8,
       // Crate to crate: up the depot road, along the site road and out over the yard.
       .route = {{{-118.5f, 0, -50}, false, 25}, {{-121.5f, 0, -30}, false, 25}, {{-118.5f, 0, -10}, false, 25},
                 {{-120.5f, 0, 6}, false, 18}, {{-114, 0, 19}, false, 16}, {{-104, 0, 21.5f}, false, 25},
                 {{-90, 0, 18.5f}, false, 25}, {{-70, 0, 21.5f}, false, 25}, {{-56, 0, 18.5f}, false, 25},
                 {{-44, 0, 20}, false, 20}, {{-32, 0, 26.5f}, false, 18}, {{-17, 0, 37}, false, 12}},
       .goals = {"Crate"}},
      {.number = 9, .title = "Unfinished bridge",
       .help = "Cross the unfinished bridge, laying its ground as you go.",
       .machine = M::DumpTruck, .timeLimit = 200, .helpPanel = 9, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kShown, .build = buildLevel9,
       // Up the ramp, straight over the spans as they are laid, down to the far bank.
       .route = {{{-60, 0, -36}, false, 18}, {{-60, 0, -12}, false, 16}, {{-60, 0, 32}, false, 16},
                 {{-60, 0, 50}, false, 14}, {{-60, 0, 58}, false, 8}},
       .goals = {"FarBank"}},
      {.number = 10, .title = "Highway run",
       .help = "Take the highway through the traffic to the site and park.",
       .machine = M::DumpTruck, .timeLimit = 220, .helpPanel = 10, .newRoads = kHidden, .tharRoad = kShown,
       .health2 = kHidden, .build = buildLevel10,
       // Down the quarry road, a gap in the traffic, east with it, then south to the site.
       .route = {{{-40, 0, 268}, false, 25}, {{-40, 0, 236}, false, 15},
                 {.position = {-40, 0, 224}, .speedKmh = 10, .gap = 55}, {{-31, 0, 208}, false, 14},
                 {{-8, 0, 206.5f}, false, 24}, {{104, 0, 206.5f}, false, 28}, {{118, 0, 202}, false, 14},
                 {{124, 0, 190}, false, 16}, {{124, 0, 140}, false, 25}, {{124, 0, 116}, false, 12},
                 {{124, 0, 104}, false, 8}},
       .goals = {"Bay"}},
      {.number = 11, .title = "Load up",
       .help = "Get loaded by the excavator, then drive the load to the finish.",
       .machine = M::DumpTruck, .timeLimit = 240, .helpPanel = 10, .newRoads = kHidden, .tharRoad = kShown,
       .health2 = kHidden, .build = buildLevel11,
       .route = {{{-200, 0, 210}, false, 35}, {{-226, 0, 209.5f}, false, 16}, {{-234.6f, 0, 202}, false, 12},
                 {{-235.5f, 0, 192}, false, 10}, {{-235.5f, 0, 179}, false, 8, "ParkButton"},
                 {{-235.5f, 0, 179}, false, 8, "", "FinishTrigger"}, {{-235.5f, 0, 150}, false, 20},
                 {{-228, 0, 141}, false, 16}, {{-200, 0, 140}, false, 35}, {{-162, 0, 140}, false, 20},
                 {{-150, 0, 140}, false, 8}},
       .goals = {"Parkingtrigger", "FinishTrigger"}},
      {.number = 12, .title = "Crane lift",
       .help = "Park under the crane so it can lift the pipes off.",
       .machine = M::PipeTruck, .timeLimit = 220, .helpPanel = 10, .newRoads = kHidden, .tharRoad = kShown,
       .health2 = kHidden, .build = buildLevel12,
       .route = {{{230, 0, 210}, false, 30}, {{244, 0, 209}, false, 14}, {{250, 0, 202}, false, 10},
                 {{251, 0, 197}, false, 10}, {{260, 0, 194}, false, 12}, {{267, 0, 190}, false, 10},
                 {{268, 0, 183}, false, 8}, {{268, 0, 176}, false, 6}},
       .goals = {"CraneBay"}},
      {.number = 13, .title = "Fresh road",
       .help = "Roll the new road as its sections appear under you.",
       .machine = M::Roller, .timeLimit = 200, .helpPanel = 10, .newRoads = kHidden, .tharRoad = kShown,
       .health2 = kHidden, .build = buildLevel13,
       // Off the highway and down the new road's bed, round its bend, to the end.
       .route = {{{-92, 0, 196}, false, 12}, {{-92, 0, 162}, false, 13}, {{-80, 0, 130}, false, 13},
                 {{-73.8f, 0, 104}, false, 12}, {{-72.6f, 0, 100}, false, 6}},
       .goals = {"RoadEnd"}},
      {.number = 14, .title = "To the quay",
       .help = "Bring the container to the quay; the ship takes it from there.",
       .machine = M::ContainerTruck, .timeLimit = 220, .helpPanel = 10, .newRoads = kHidden, .tharRoad = kShown,
       .health2 = kHidden, .build = buildLevel14,
       .route = {{{215, 0, 22}, false, 20}, {{217, 0, 7}, false, 12}, {{227, 0, 0.5f}, false, 14},
                 {{262, 0, 0}, false, 28}, {{280, 0, 0}, false, 14}, {{289, 0, 0}, false, 8, "ShipParkButton"}},
       .goals = {"QuayBay"}},
      {.number = 15, .title = "Yard gates",
       .help = "Open the yard gates, park at the crane and press Park.",
       .machine = M::DumpTruck, .timeLimit = 240, .helpPanel = 10, .newRoads = kHidden, .tharRoad = kShown,
       .health2 = kHidden, .build = buildLevel15,
       // East on the highway, left through the yard gates, and park under the crane.
       .route = {{{182, 0, 206.5f}, false, 25}, {{194, 0, 210}, false, 14}, {{200, 0, 218}, false, 12},
                 {{200, 0, 240}, false, 12}, {{200, 0, 256}, false, 12},
                 {.position = {200, 0, 266}, .speedKmh = 6, .press = "ParkButton"}},
       .goals = {"CraneBay"}},
      {.number = 16, .title = "Night pour",
       .help = "Pour the concrete at the street works tonight. Mind the traffic!",
       .machine = M::ConcreteTruck, .timeLimit = 180, .helpPanel = 16, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kHidden, .build = nullptr, .route = {}, .goals = {}},
      {.number = 17, .title = "Mountain haul",
       .help = "Collect the crates along the mountain road. Stay away from the edges!",
       .machine = M::DumpTruck, .timeLimit = 190, .helpPanel = 17, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kHidden, .build = nullptr, .route = {}, .goals = {}},
      {.number = 18, .title = "Detour",
       .help = "Lay new asphalt on the road while the traffic goes round the works.",
       .machine = M::AsphaltPaver, .timeLimit = 200, .helpPanel = 18, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kHidden, .build = nullptr, .route = {}, .goals = {}},
      {.number = 19, .title = "Landslide",
       .help = "Clear the landslide with the dozer, then park the truck for the excavator.",
       .machine = M::Dozer, .timeLimit = 200, .helpPanel = 19, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kHidden, .build = nullptr, .route = {}, .goals = {}},
      {.number = 20, .title = "Finale",
       .help = "Build the new road from end to end: every machine takes its turn.",
       .machine = M::DumpTruck, .timeLimit = 200, .helpPanel = 20, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kHidden, .build = nullptr, .route = {}, .goals = {}},
  };
  static const std::vector<LevelRow>& ok = checked(table);
  return ok;
}

}  // namespace

std::span<const LevelRow> levelTable() { return rows(); }

const LevelRow* levelRow(int number) {
  if (number < 1 || number > kLevelCount) return nullptr;
  return &levelTable()[size_t(number - 1)];
}

std::vector<int> playableLevels() {
  std::vector<int> out;
  for (const LevelRow& r : levelTable())
    if (r.build && !r.route.empty()) out.push_back(r.number);
  return out;
}

std::string helpPanelTitle(int panel) {
  int first = 0, last = 0;
  for (const LevelRow& r : levelTable()) {
    if (r.helpPanel != panel) continue;
    if (!first) first = r.number;
    last = r.number;
  }
  if (first && first != last) return "Levels " + std::to_string(first) + " to " + std::to_string(last);
  const LevelRow* own = levelRow(panel);
  return own ? own->title : "";
}
