// Props of the road works: zones marked on the ground that the machine drives through, and gates
// whose two leaves slide apart along their tracks.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "src/scenes/prefabs/road_machines.h"

namespace prefab {

// A zone `size` (width, height, length) standing on the ground at `pos`, facing `yaw`: a trigger
// volume and, on the zone's own object, its glowing marker on the ground. The object is scaled
// to the zone's size.
eng::GameObject* markedZone(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, eng::Vec3 size,
                            float yaw, eng::Color glow);
// Gives a marked zone an idle animation: a flash of light that spreads over the marker.
void flashOnPlay(eng::GameObject* zone, eng::Color glow);

// A crate of building material to collect: a trigger that fills the materials meter by a tenth
// and goes, tagged `tag` (one of "Pickup1" to "Pickup4"); the crate turns and bobs over a ring
// 4 m across, and a truck that overlaps the `kCrateReach` square round it takes it.
inline constexpr float kCrateReach = 6;
eng::GameObject* materialCrate(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, const char* tag);
// The meter the crates fill, under `root`: ten complete the level, and the HUD's second bar
// counts them ("Crates 3 / 10"); each crate taken chimes and says so on the notice plate.
void materialsMeter(eng::GameObject* root);

// Formwork boards round a `size` (x by z) plot at `centre` with the reinforcement mesh in it,
// and the slab that fills it, named `name`: hidden, its concrete rising to the boards' height
// the first time it shows.
eng::GameObject* formwork(eng::GameObject* parent, const std::string& name, eng::Vec3 centre, eng::Vec2 size);

// The hot strip an asphalt paver lays, `width` wide, from `start` (on the ground) `length` metres
// along `yaw`: `growth`, a pivot whose animation stretches it at the laying pace `speed`, and
// `strip`, which scrolls and carries the mix's deadline; all off until an asphalt zone starts
// them.
struct HotStrip {
  eng::GameObject* strip = nullptr;
  eng::GameObject* growth = nullptr;
};
HotStrip hotStrip(eng::GameObject* parent, eng::Vec3 start, float yaw, float length, float width, float speed);

// The zone "AsphaltStart" at `pos` across the paver's way along `yaw`, that starts the paving
// as the paver drives in: its body tips, `hot` grows and scrolls and the mix's deadline runs.
eng::GameObject* asphaltStart(eng::GameObject* parent, eng::Vec3 pos, float yaw, const Paver& paver,
                              const HotStrip& hot);

// The concrete mixer's two pours, named so for the levels' goals.
inline constexpr char kFirstPourBay[] = "Bay1", kLastPourBay[] = "Bay2";
// "Bay1" holds the parked mixer while it pours into `slab` (the
// mixer backs over the marker behind the bay, which shows the slab), then shows `next`. "Bay2",
// hidden until then, completes the level as the mixer parks in it. `yaw` is the way the parked
// mixer faces. `parent` gets the "Concrete poured" task card, which fills with the pour.
eng::GameObject* firstPourBay(eng::GameObject* parent, eng::Vec3 pos, float yaw, const MixerTruck& mixer,
                              eng::GameObject* slab, eng::GameObject* next);
eng::GameObject* lastPourBay(eng::GameObject* parent, eng::Vec3 pos, float yaw, const MixerTruck& mixer,
                             eng::GameObject* slab);

struct Gate {
  eng::GameObject* gate1 = nullptr;  // the leaf that opens to the left, seen along `yaw`
  eng::GameObject* gate2 = nullptr;  // the leaf that opens to the right
};
// Two leaves closing an opening `width` wide at `centre`, across the way that faces `yaw`, with
// posts and fence either side. Each leaf hangs from its own track, placed so that moving it to
// local z `open1` (`open2`) slides it clear of the opening by its own width; closed leaves block
// the way.
Gate slidingGate(eng::GameObject* parent, const std::string& name, eng::Vec3 centre, float yaw, float width,
                 float open1, float open2);

}  // namespace prefab
