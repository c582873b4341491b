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
void buildLevel16(eng::GameObject* root);
void buildLevel17(eng::GameObject* root);
void buildLevel18(eng::GameObject* root);
void buildLevel19(eng::GameObject* root);
void buildLevel20(eng::GameObject* root);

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
       .route = {{{-30, 0, -15}, false, 22}, {{-12, 0, -15}, false, 12}, {{-7.8f, 0, -10}, false, 10},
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
       .health2 = kShown, .build = buildLevel7,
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
                 {{-60, 0, 62}, false, 14}, {{-60, 0, 68}, false, 8}},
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
       .help = "Drive up and the yard gates open. Park at the crane and press Park.",
       .machine = M::DumpTruck, .timeLimit = 240, .helpPanel = 10, .newRoads = kHidden, .tharRoad = kShown,
       .health2 = kHidden, .build = buildLevel15,
       // East on the highway, left through the yard gates, and park under the crane.
       .route = {{{182, 0, 206.5f}, false, 25}, {{194, 0, 210}, false, 14}, {{200, 0, 218}, false, 12},
                 {{200, 0, 240}, false, 12}, {{200, 0, 256}, false, 12},
                 {.position = {200, 0, 266}, .speedKmh = 6, .press = "ParkButton"}},
       .goals = {"CraneBay"}},
      {.number = 16, .title = "Night pour",
       .help = "Back into the bay at the street works to pour, then cross into the compound to pour again. "
               "Mind the traffic!",
       .machine = M::ConcreteTruck, .timeLimit = 180, .helpPanel = 16, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kHidden, .build = buildLevel16,
       // Up the plant road, a gap, east on the high street past the kerb works, back into the
       // first bay and pour; on along the closed footway, and a gap to cross into the compound.
       .route = {{{220, 0, 0}, false, 24}, {.position = {220, 0, 19}, .speedKmh = 10, .gap = 30},
                 {{224, 0, 24.5f}, false, 12}, {{234, 0, 26.5f}, false, 24}, {{300, 0, 26.5f}, false, 40},
                 {{326, 0, 26.5f}, false, 20}, {{314, 0, 23}, true, 9},
                 {.position = {300, 0, 20.5f}, .reverse = true, .speedKmh = 7, .waitFor = "Bay2"},
                 {{330, 0, 20.5f}, false, 18}, {{362, 0, 20.5f}, false, 22},
                 {.position = {371, 0, 20.8f}, .speedKmh = 8, .gap = 35}, {{378, 0, 27}, false, 14},
                 {{380, 0, 36}, false, 16}, {{380, 0, 46}, false, 14}, {{380, 0, 58}, false, 8}},
       .goals = {"Bay1", "Bay2"}},
      {.number = 17, .title = "Mountain haul",
       .help = "Collect the crates along the mountain road. Stay away from the edges!",
       .machine = M::DumpTruck, .timeLimit = 190, .helpPanel = 17, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kShown, .build = buildLevel17,
       // Up the first leg past four crates, round the east hairpin, up the second leg, round the
       // west hairpin and along the top leg to the last crate on the summit.
       .route = {{{-100, 0, -300}, false, 30},   {{-80, 0, -300}, false, 28},    {{-45, 0, -302.5f}, false, 28},
                 {{-20, 0, -297.5f}, false, 28}, {{15, 0, -300}, false, 26},     {{28, 0, -300.5f}, false, 16},
                 {{38.6f, 0, -304.4f}, false, 14}, {{43, 0, -315}, false, 14},   {{38.6f, 0, -325.6f}, false, 14},
                 {{28, 0, -330}, false, 16},     {{5, 0, -327.5f}, false, 28},   {{-35, 0, -332.5f}, false, 26},
                 {{-68, 0, -330}, false, 16},    {{-78.6f, 0, -334.4f}, false, 14}, {{-83, 0, -345}, false, 14},
                 {{-78.6f, 0, -355.6f}, false, 14}, {{-68, 0, -360}, false, 16}, {{-45, 0, -357.5f}, false, 28},
                 {{-10, 0, -360}, false, 26},    {{25, 0, -360}, false, 15},     {{32, 0, -360}, false, 8}},
       // The crates in the order the road meets them: the first one left is the goal.
       .goals = {"Crate10", "Crate9", "Crate8", "Crate7", "Crate6", "Crate5", "Crate4", "Crate3", "Crate2",
                 "Crate1"}},
      {.number = 18, .title = "Detour",
       .help = "Lay new asphalt on the road while the traffic goes round the works.",
       .machine = M::AsphaltPaver, .timeLimit = 200, .helpPanel = 18, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kHidden, .build = buildLevel18,
       // Down the depot road, a gap in the westbound diversion, across into the closed section,
       // left onto the strip and along it at the laying pace to its end.
       .route = {{{-318, 0, -162}, false, 9}, {.position = {-318, 0, -171}, .speedKmh = 8, .gap = 30},
                 {{-318, 0, -186}, false, 9}, {{-315, 0, -195}, false, 8}, {{-309, 0, -199.6f}, false, 8},
                 {{-300, 0, -200}, false, 9}, {{-260, 0, -200}, false, 9}, {{-225, 0, -200}, false, 6}},
       .goals = {"AsphaltEnd"}},
      {.number = 19, .title = "Landslide",
       .help = "Clear the landslide with the dozer, then park the truck for the excavator.",
       .machine = M::Dozer, .timeLimit = 200, .helpPanel = 19, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kHidden, .build = buildLevel19,
       // The dozer shoves the rocks up through the cutting onto the spoil ground and turns into its
       // bay; the truck follows through, turns east at the junction and parks at the excavator.
       .route = {{{250, 0, -226}, false, 12}, {{250, 0, -200}, false, 11}, {{250, 0, -176}, false, 11},
                 {{250, 0, -148}, false, 11}, {{243, 0, -146}, false, 7},
                 {.position = {237, 0, -146}, .speedKmh = 5, .handOver = true},
                 {{250, 0, -240}, false, 25}, {{250, 0, -200}, false, 20}, {{250, 0, -172}, false, 16},
                 {{253, 0, -164}, false, 12}, {{260, 0, -160}, false, 12}, {{285, 0, -160}, false, 14},
                 {{293, 0, -160}, false, 6}},
       .goals = {"DozerPark", "Parkingtrigger"}},
      {.number = 20, .title = "Finale",
       .help = "Build the road in turns: grade it with the dozer, spread the base with the truck, then lay the "
               "asphalt and roll it before it sets.",
       .machine = M::Dozer, .timeLimit = 200, .helpPanel = 20, .newRoads = kHidden, .tharRoad = kHidden,
       .health2 = kHidden, .build = buildLevel20,
       // The dozer east and into its bay; the truck west and into its bay; the paver east past the
       // road's end; the roller west over the fresh asphalt to the finish.
       .route = {{{100, 0, -330}, false, 16}, {{130, 0, -330}, false, 16}, {{150, 0, -330}, false, 12},
                 {{156, 0, -335}, false, 9}, {{158, 0, -340}, false, 6},
                 {.position = {158, 0, -344}, .speedKmh = 5, .handOver = true},
                 {{160, 0, -330}, false, 25}, {{120, 0, -330}, false, 30}, {{102, 0, -330}, false, 16},
                 {{96, 0, -334}, false, 11}, {{92, 0, -339}, false, 8},
                 {.position = {92, 0, -344}, .speedKmh = 5, .handOver = true},
                 {{90, 0, -330}, false, 14}, {{100, 0, -330}, false, 10}, {{130, 0, -330}, false, 10},
                 {{150, 0, -330}, false, 10}, {.position = {164, 0, -330}, .speedKmh = 8, .handOver = true},
                 {{154, 0, -325}, false, 14}, {{146, 0, -329.5f}, false, 15}, {{125, 0, -330}, false, 16},
                 {{106, 0, -330}, false, 14}, {{101, 0, -330}, false, 7}},
       .goals = {"DozerPark", "TruckPark", "PaverPark", "RollerFinish"}},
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
