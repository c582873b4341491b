#include "src/scenes/hud/site_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/game_manager.h"
#include "src/level/goal_guide.h"
#include "src/scenes/hud/main_level_hud.h"
#include "src/state/run_options.h"

namespace hud {

namespace {

using eng::Vec2;

constexpr float kRefreshSeconds = 0.5f;  // how often the map looks again at what is active
const Color kGround = Color::hex(0x2c3d2f);

Color kindColor(MapKind k) {
  switch (k) {
    case MapKind::Yard: return Color::hex(0x6d6552);
    case MapKind::Road: return Color::hex(0xa4abb3);
    case MapKind::Zone: return colors::Blue.withAlpha(0.45f);
    case MapKind::Hazard: return colors::Red.withAlpha(0.7f);
    case MapKind::Bay: return colors::Yellow;
    case MapKind::Wall: return Color::hex(0xefe3bd);
    case MapKind::Obstacle: return colors::Orange;
  }
  return Color::white();
}

// A rectangle of `half` pixels each way round `centre`, turned `heading` clockwise, with a soft edge.
void addRect(eng::DrawList& out, Vec2 centre, Vec2 half, float heading, float radius, Color c,
             eng::Texture* tex = eng::whiteTexture().get()) {
  half = {std::max(half.x, 1.0f), std::max(half.y, 1.0f)};
  Vec2 along{std::sin(heading), std::cos(heading)}, across{along.y, -along.x};
  const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<eng::UiVertex> v;
  for (Vec2 k : corners) {
    eng::UiVertex x{};
    Vec2 local{k.x * half.x, k.y * half.y};
    x.position = centre + across * local.x + along * local.y;
    x.uv = {(k.x + 1) / 2, (k.y + 1) / 2};
    x.color = c.rgba8();
    x.local = local;
    x.shape = {half.x, half.y, std::min({radius, half.x, half.y}), 0};
    x.kind = float(eng::UiShape::Image);
    v.push_back(x);
  }
  out.add(tex, v, {0, 1, 2, 0, 2, 3});
}

// Four corners as one quad in `c` (a triangle repeats a corner).
void addQuad(eng::DrawList& out, const Vec2 (&corners)[4], Color c) {
  std::vector<eng::UiVertex> v;
  for (Vec2 k : corners) {
    eng::UiVertex x{};
    x.position = k;
    x.uv = {0.5f, 0.5f};
    x.color = c.rgba8();
    x.shape = {1e6f, 1e6f, 0, 0};  // no rounding: the corners are the shape
    x.kind = float(eng::UiShape::Image);
    v.push_back(x);
  }
  out.add(eng::whiteTexture().get(), v, {0, 1, 2, 0, 2, 3});
}

// An arrow `length` long and `width` wide across its head, centred on `centre` and pointing along
// `heading` (clockwise from up): a broad head on a shaft, so which way it points reads at a glance.
void addArrow(eng::DrawList& out, Vec2 centre, float heading, float length, float width, Color c) {
  Vec2 along{std::sin(heading), std::cos(heading)}, across{along.y, -along.x};
  Vec2 tip = centre + along * (length * 0.5f), neck = centre + along * (length * 0.02f);
  Vec2 tail = centre - along * (length * 0.5f);
  float shaft = width * 0.2f;
  addQuad(out, {tip, neck + across * (width / 2), neck - across * (width / 2), tip}, c);
  addQuad(out,
          {neck + across * shaft + along * (length * 0.04f), tail + across * shaft, tail - across * shaft,
           neck - across * shaft + along * (length * 0.04f)},
          c);
}

// An arrow with a light outline `rim` wide round it.
void addOutlinedArrow(eng::DrawList& out, Vec2 centre, float heading, float length, float width, float rim, Color c) {
  addArrow(out, centre, heading, length + 3 * rim, width + 3.2f * rim, colors::Light);
  addArrow(out, centre, heading, length, width, c);
}

// A bay of `half` pixels each way round `centre`, its way in along `heading`: a pale floor, its
// two sides and its closed front end solid, its mouth at the back left open with an arrow in, so
// which way it opens reads on the smallest map.
void addBay(eng::DrawList& out, Vec2 centre, Vec2 half, float heading, float px) {
  // Never smaller than reads over the goal's dot: a bay is the goal more often than not.
  half = {std::max(half.x, 4 * px), std::max(half.y, 6.5f * px)};
  Vec2 along{std::sin(heading), std::cos(heading)}, across{along.y, -along.x};
  const float bar = std::max(std::min(half.x, half.y) * 0.22f, 1.1f * px);
  addRect(out, centre, half, heading, 0, colors::Yellow.withAlpha(0.35f));
  for (float side : {-1.0f, 1.0f})
    addRect(out, centre + across * (side * (half.x - bar / 2)), {bar / 2, half.y}, heading, 0, colors::Yellow);
  addRect(out, centre + along * (half.y - bar / 2), {half.x, bar / 2}, heading, 0, colors::Yellow);
  // The arrow stands in the mouth, its tip inside the bay.
  float len = std::max(half.x * 1.3f, 4 * px);
  addArrow(out, centre - along * (half.y - len * 0.2f), heading, len, half.x * 1.5f, colors::Light);
}

// The map's toggle: hides and shows the corner map. The choice lasts for the run; the map shown
// again by another hand (the pause menu's steering buttons) counts as chosen.
class MapToggle : public eng::Behaviour {
 public:
  eng::GameObject* map = nullptr;
  eng::Text* caption = nullptr;

  MapToggle() { method("Toggle", &MapToggle::Toggle); }
  void Start() override {
    if (map) map->setActive(runOptions().cornerMapShown);
    LateUpdate();
  }
  void Toggle() {
    if (map) map->setActive(!map->activeSelf());
    LateUpdate();
  }
  void LateUpdate() override {
    if (!map) return;
    runOptions().cornerMapShown = map->activeSelf();
    if (caption) caption->text = runOptions().cornerMapShown ? "HIDE" : "MAP";
  }
};

}  // namespace

std::vector<eng::GameObject*> SiteMapView::sources() const {
  if (!roots.empty()) return roots;
  std::vector<eng::GameObject*> out;
  if (GoalGuide* g = GoalGuide::instance.get()) out.push_back(g->level);
  if (GameManager* gm = GameManager::Instance.get()) {
    if (out.empty() || !out[0]) {
      for (eng::GameObject* level : gm->Level)
        if (level && level->activeInHierarchy()) out.push_back(level);
    }
    out.push_back(gm->NewRoads);
    out.push_back(gm->TharRoad);
  }
  return out;
}

void SiteMapView::refreshSite() {
  std::vector<eng::GameObject*> from = sources();
  site_ = mapShapes(from);
  eng::VehicleController* v = eng::VehicleController::current();
  eng::Vec3 at = v ? v->transform().position() : eng::Vec3{};
  frame_ = fitFrame(site_, {at.x, at.z});
  sinceRefresh_ = 0;
}

void SiteMapView::OnEnable() {
  placed_ = false;  // shown again: straight where it belongs
  refreshSite();
  LateUpdate();  // right as it opens, before it is drawn
}

void SiteMapView::LateUpdate() {
  sinceRefresh_ += eng::Time::unscaledDeltaTime();  // the pause panel's map is looked at while time stands
  if (sinceRefresh_ >= kRefreshSeconds) refreshSite();
  eng::VehicleController* v = eng::VehicleController::current();
  eng::Vec3 at = v ? v->transform().position() : eng::Vec3{frame_.centre.x, 0, frame_.centre.y};
  const MapFrame target = window > 0 ? followFrame(frame_, {at.x, at.z}, window) : frame_;
  // From one frame to the next the window glides (a new vehicle, a site grown by a task's step).
  shown_ = placed_ ? glideFrame(shown_, target, glideSpeed * eng::Time::unscaledDeltaTime()) : target;
  placed_ = true;
  const MapFrame& frame = shown_;
  // What the frame holds fits inside where the vehicle's arrow stays whole, `markerSize / 2`
  // short of the edge; beyond it the arrow waits there, and the goal's pointer too.
  float reach = std::min(rect().size.x, rect().size.y) / 2 - inset;
  float held = std::max(reach - markerSize / 2, 1.0f);
  float k = held / frame.half;
  picture.shapes.clear();
  for (const MapShape& s : site_)
    picture.shapes.push_back({s.kind, (s.centre - frame.centre) * k, s.size * k, s.heading});
  picture.hasVehicle = v != nullptr;
  const float markerHalf = markerSize * 0.62f;
  auto clear = [&](Vec2 p) { return labelHalf.x > 0 ? clearOfLabel(p, markerHalf, labelCentre, labelHalf) : p; };
  if (v) {
    picture.vehicle = clear(onMap(frame, at, held));
    picture.heading = mapHeading(v->transform().forward());
  }
  GoalGuide* guide = GoalGuide::instance.get();
  picture.hasGoal = guide && guide->goal;
  picture.way.clear();
  if (picture.hasGoal) {
    eng::Vec3 goal = guide->goal->transform().position();
    MapPointer p = pointerOnMap(frame, goal, held);
    picture.goal = clear(p.at);
    picture.goalBeyond = p.beyond;
    picture.goalHeading = p.heading;
    // Not held at the edge, which would bend it: the map's clip cuts the line where it leaves.
    for (eng::Vec3 w : guide->road) picture.way.push_back((eng::Vec2{w.x, w.z} - frame.centre) * k);
  }
}

void SiteMapView::draw(eng::DrawList& out, eng::Rect r, float scale) const {
  eng::Rect s = eng::ui::canvasToScreen(r);
  Vec2 centre{s.x + s.width / 2, s.y + s.height / 2};
  float px = s.width / std::max(r.width, 1.0f);  // pixels per canvas unit
  out.pushClip(s);
  // Yards under roads under zones under bays, walls and blocks on top: the order of MapKind. The
  // road to the goal and the goal's ring go under the bays, so the bay it leads to reads whole.
  auto shapes = [&](MapKind kind) {
    for (const MapShape& m : picture.shapes) {
      if (m.kind != kind) continue;
      Vec2 half = m.size * (px / 2), at = centre + m.centre * px;
      // Walls and blocks stay visible however small the map draws them.
      if (m.kind >= MapKind::Wall) half = {std::max(half.x, 1.5f * px), std::max(half.y, 1.5f * px)};
      if (m.kind == MapKind::Bay)
        addBay(out, at, half, m.heading, px);
      else
        addRect(out, at, half, m.heading, 0, kindColor(m.kind));
    }
  };
  for (MapKind kind : {MapKind::Yard, MapKind::Road, MapKind::Zone, MapKind::Hazard}) shapes(kind);
  // The road to the goal, a green line over the roads.
  for (size_t i = 0; i + 1 < picture.way.size(); ++i) {
    Vec2 a = centre + picture.way[i] * px, b = centre + picture.way[i + 1] * px, d = b - a;
    addRect(out, (a + b) * 0.5f, {1.6f * px, d.length() / 2 + 1.6f * px}, std::atan2(d.x, d.y), 1.6f * px,
            colors::Green.withAlpha(0.85f));
  }
  Vec2 goalAt = centre + picture.goal * px;
  if (picture.hasGoal && !picture.goalBeyond) {
    // A ring that breathes, and a dot in the middle.
    float pulse = 0.5f + 0.5f * std::sin(float(eng::Time::unscaledTime()) * 4);
    float ring = (10 + 4 * pulse) * px;
    addRect(out, goalAt, {ring, ring}, 0, ring, colors::Green.withAlpha(0.35f + 0.25f * pulse));
    addRect(out, goalAt, {5 * px, 5 * px}, 0, 5 * px, colors::Green);
  }
  for (MapKind kind : {MapKind::Bay, MapKind::Wall, MapKind::Obstacle}) shapes(kind);
  if (picture.hasGoal && picture.goalBeyond) {
    // On the edge, a pointer the way the goal lies.
    float len = markerSize * px;
    addOutlinedArrow(out, goalAt, picture.goalHeading, len * 0.95f, len * 0.75f, 1.2f * px, colors::Green);
  }
  if (picture.hasVehicle) {
    // An orange arrow outlined in white.
    float len = markerSize * px;
    Vec2 at = centre + picture.vehicle * px;
    addOutlinedArrow(out, at, picture.heading, len, len * 0.8f, 1.2f * px, colors::Orange);
  }
  out.popClip();
  (void)scale;
}

SiteMapView* buildSiteMap(GameObject* parent, const std::string& name, Box box) {
  eng::Image* back = kit::panel(parent, name, box, kGround, std::min(box.w, box.h) * 0.07f);
  back->raycastTarget = false;
  GameObject* map = &back->gameObject();
  GameObject* view = kit::element(map, name + "View", {0, 0, box.w, box.h});
  auto* v = view->addComponent<SiteMapView>();
  v->raycastTarget = false;
  float n = std::clamp(box.h * 0.08f, kit::kMinHudText, 24.0f);
  kit::label(map, name + "North", "N", n, {0, box.h / 2 - n * 0.8f, 30, n + 4}, colors::Yellow);
  v->labelCentre = {0, box.h / 2 - n * 0.8f};
  v->labelHalf = {15, n / 2 + 2};
  return v;
}

void buildCornerMap(GameObject* hud, MainLevelHud& out) {
  const float size = 200, pause = 92, gap = 14;
  const float right = W - kMargin, top = H - kTopStrip;
  SiteMapView* view = buildSiteMap(hud, "CornerMap", {right - size / 2, top - pause - gap - size / 2, size, size});
  view->markerSize = 22;
  view->window = kCornerMapWindow;
  out.cornerMap = view->gameObject().parent();
  kit::anchor(out.cornerMap, kTopRight);

  kit::ButtonStyle style;
  style.face = Color::hex(0x2b3646);  // opaque: its gloss is drawn as the colour it gives
  style.text = colors::Light;
  style.fontSize = kit::kMinHudText;
  style.radius = 18;
  const float b = kit::kMinTouch;
  auto* toggle = hud->addComponent<MapToggle>();
  eng::Button* button = kit::button(hud, "MapToggle", "", {right - pause - gap - b / 2, top - pause / 2, b, b}, toggle,
                                    "Toggle", {}, style);
  kit::anchor(&button->gameObject(), kTopRight);
  toggle->map = out.cornerMap;
  toggle->caption = button->gameObject().getComponentInChildren<eng::Text>(true);
}

}  // namespace hud
