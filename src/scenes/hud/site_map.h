// The site map, drawn from the level in play: its roads, yards, bays and zones, the current goal
// and the vehicle with its heading. The large one on the pause panel fits the whole site; the
// small one in the HUD's top right corner (its button hides and shows it) follows the vehicle
// through a window of the site at a scale where bays and yards read, the goal pointed at from its
// edge while it lies beyond.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "src/level/site_map.h"
#include "src/scenes/hud/pieces.h"

struct MainLevelHud;

namespace hud {

// What a map shows this frame, in canvas units from the map's centre, north up.
struct MapPicture {
  std::vector<MapShape> shapes;  // centres and sizes on the map
  std::vector<eng::Vec2> way;    // the road to the goal, as a line through these points
  bool hasVehicle = false, hasGoal = false;
  eng::Vec2 vehicle, goal;
  float heading = 0;  // the vehicle's, radians clockwise from north
  bool goalBeyond = false;  // the goal lies beyond the map: `goal` is on its edge, towards it
  float goalHeading = 0;    // which way it lies then, radians clockwise from north
};

// Draws the site in its rectangle: the shapes of `roots` (the level in play and the shared roads
// while active, when left empty), the goal of GoalGuide::instance and the current vehicle.
class SiteMapView : public eng::Graphic {
 public:
  std::vector<eng::GameObject*> roots;
  float inset = 14;       // canvas units from the map's edge to where the site's frame ends
  float markerSize = 26;  // the vehicle's arrow, which stays whole inside the frame
  float window = 0;       // metres each way round the vehicle the map shows; 0: the whole site
  float glideSpeed = 80;  // metres a second the window moves at most: faster than any vehicle
  // The "N" label's box, canvas units from the map's centre: markers keep out of it.
  eng::Vec2 labelCentre, labelHalf;
  MapPicture picture;     // refreshed every frame, drawn by draw()

  // The window of the site drawn this frame.
  const MapFrame& shown() const { return shown_; }

  void OnEnable() override;
  void LateUpdate() override;
  void draw(eng::DrawList& out, eng::Rect r, float scale) const override;

 private:
  std::vector<eng::GameObject*> sources() const;
  void refreshSite();
  std::vector<MapShape> site_;  // in site metres
  MapFrame frame_;
  MapFrame shown_;       // the window drawn, gliding towards where it belongs
  bool placed_ = false;  // shown_ holds a frame already
  float sinceRefresh_ = 0;
};

// A map of the site in `box` under `parent`: a dark green panel named `name` with a north mark,
// holding the view.
SiteMapView* buildSiteMap(eng::GameObject* parent, const std::string& name, kit::Box box);

// The small map of the HUD's top right, "CornerMap", following the vehicle through a window of
// kCornerMapWindow metres each way, and its button "MapToggle" that hides and shows it (the choice
// lasts for the run); fills in `out.cornerMap`.
inline constexpr float kCornerMapWindow = 60;
void buildCornerMap(eng::GameObject* hud, MainLevelHud& out);

}  // namespace hud
