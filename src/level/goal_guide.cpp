#include "src/level/goal_guide.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/game_manager.h"
#include "src/level/level_table.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

// The active object named `name` under `o` (itself included) nearest to `from`.
void nearestNamed(eng::GameObject* o, const std::string& name, eng::Vec3 from, eng::GameObject*& best, float& bestD) {
  // An inactive parent hides its whole subtree, so a later goal can wait under a switched-off
  // group without being found.
  if (!o->activeInHierarchy()) return;
  if (o->name() == name) {
    eng::Vec3 d = o->transform().position() - from;
    // Squared metres are enough for comparing; a tie keeps the object met first.
    float dist = d.x * d.x + d.z * d.z;
    if (dist < bestD) best = o, bestD = dist;
  }
  for (const auto& child : o->children()) nearestNamed(child.get(), name, from, best, bestD);
}

float flatDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

eng::GameObject* currentGoal(eng::GameObject* level, const std::vector<std::string>& goals, eng::Vec3 from) {
  if (!level) return nullptr;
  for (auto name = goals.rbegin(); name != goals.rend(); ++name) {
    eng::GameObject* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    nearestNamed(level, *name, from, best, bestD);
    if (best) return best;
  }
  return nullptr;
}

namespace {

constexpr float kOnWay = 20;  // metres from the way within which a vehicle moves its progress on
constexpr float kBehind = 8;  // metres a goal lies back along the way passed before it counts as left behind

eng::Vec3 flat(eng::Vec3 v) { return {v.x, 0, v.z}; }

// Whether the step from point `i` to the next is road (not a hand-over to another machine).
bool isRoad(const GuideWay& w, size_t i) { return !(i < w.handOver.size() && w.handOver[i]); }

// Metres along the way at each point; a hand-over's step counts nothing.
std::vector<float> distances(const GuideWay& w) {
  std::vector<float> s(w.points.size(), 0);
  for (size_t i = 1; i < s.size(); ++i)
    s[i] = s[i - 1] + (isRoad(w, i - 1) ? flatDistance(w.points[i - 1], w.points[i]) : 0);
  return s;
}

// The last point at or before `along` metres: where that part of the way starts.
size_t pointAt(const std::vector<float>& s, float along) {
  size_t i = 0;
  while (i + 1 < s.size() && s[i + 1] <= along) ++i;
  return i;
}

// The point of `w` nearest `from`, from its point `first` up to `last`: the step it lies on and
// the metres along the way there.
struct Nearest {
  size_t step = 0;
  eng::Vec3 at;
  float along = 0, distance = std::numeric_limits<float>::max();
};
Nearest nearestOn(const GuideWay& w, const std::vector<float>& s, eng::Vec3 from, size_t first, size_t last) {
  Nearest best{first, flat(w.points[first]), s[first], flatDistance(w.points[first], from)};
  eng::Vec3 p = flat(from);
  for (size_t i = first; i < last; ++i) {
    if (!isRoad(w, i)) continue;
    eng::Vec3 a = flat(w.points[i]), d = flat(w.points[i + 1]) - a;
    float len = d.length();
    if (len < 1e-4f) continue;
    float t = std::clamp(eng::dot(p - a, d) / len, 0.0f, len);
    eng::Vec3 q = a + d * (t / len);
    float dist = (q - p).length();
    if (dist < best.distance) best = {i, q, s[i] + t, dist};
  }
  return best;
}

// The point of `w` from `first` on that is nearest `goal`: where the way to it ends.
size_t nearestPoint(const GuideWay& w, eng::Vec3 goal, size_t first) {
  size_t e = first;
  for (size_t i = first; i < w.points.size(); ++i)
    if (flatDistance(w.points[i], goal) < flatDistance(w.points[e], goal)) e = i;
  return e;
}

// The point `metres` on along `line`, or its end.
eng::Vec3 onAlong(const std::vector<eng::Vec3>& line, float metres) {
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    eng::Vec3 d = line[i + 1] - line[i];
    float len = d.length();
    if (len >= metres && len > 1e-4f) return line[i] + d * (metres / len);
    metres -= len;
  }
  return line.back();
}

}  // namespace

GuideLead guideLead(const GuideWay& way, eng::Vec3 goal, eng::Vec3 at, float progress, float lookAhead,
                    float turnAhead) {
  if (way.empty()) return {goal, progress, {flat(at), flat(goal)}};
  std::vector<float> s = distances(way);
  // Only the way not yet passed counts, unless the goal lies behind it (driven past and left):
  // then this machine's whole way does.
  size_t first = pointAt(s, progress), last = way.points.size() - 1, own = 0;
  for (size_t i = 0; i < first; ++i)
    if (!isRoad(way, i)) own = i + 1;
  bool leftBehind = nearestOn(way, s, goal, own, last).along < progress - kBehind;
  if (leftBehind) first = own;
  size_t end = nearestPoint(way, goal, first);
  Nearest n = nearestOn(way, s, at, first, end);
  if (!leftBehind && n.step == first && n.along < progress) {
    // Within the step the vehicle is on, not behind where it already came.
    eng::Vec3 a = flat(way.points[first]), d = flat(way.points[std::min(first + 1, end)]) - a;
    float len = d.length(), t = std::min(progress - s[first], len);
    if (len > 1e-4f && isRoad(way, first)) n.at = a + d * (t / len), n.along = progress;
  }
  GuideLead out;
  out.progress = !leftBehind && n.distance <= kOnWay ? std::max(progress, n.along) : progress;
  out.road.push_back(n.at);
  for (size_t i = n.step + 1; i <= end; ++i) out.road.push_back(flat(way.points[i]));
  out.road.push_back(flat(goal));
  if (flatDistance(at, goal) <= lookAhead) {
    out.point = goal;
    return out;
  }
  // The stretch from `from` metres on to `lookAhead` past it, moved back to where the vehicle
  // is on the way: the arrow keeps the vehicle's own offset from the road out of the turn.
  float length = 0;
  for (size_t i = 0; i + 1 < out.road.size(); ++i) length += (out.road[i + 1] - out.road[i]).length();
  float from = std::clamp(length - lookAhead, 0.0f, turnAhead);
  out.point = n.at + onAlong(out.road, from + lookAhead) - onAlong(out.road, from);
  return out;
}

float nextMachineStart(const GuideWay& way, float progress) {
  std::vector<float> s = distances(way);
  for (size_t i = pointAt(s, progress); i + 1 < s.size(); ++i)
    if (!isRoad(way, i)) return s[i + 1];
  return progress;
}

eng::Quat arrowRotation(eng::Vec3 at, eng::Vec3 towards, eng::Vec3 eye) {
  constexpr float kLean = 0.7f;  // radians from upright, the top away from the camera
  eng::Vec3 ahead = flat(at - eye);
  ahead = ahead.length() > 1e-3f ? ahead.normalized() : eng::Vec3{0, 0, 1};
  eng::Vec3 right{ahead.z, 0, -ahead.x};
  eng::Vec3 d = flat(towards - at);
  float turn = d.length() > 1e-3f ? std::atan2(eng::dot(d, right), eng::dot(d, ahead)) : 0.0f;
  // The face: upright leaning away by kLean, its normal towards the camera.
  eng::Vec3 up = ahead * std::sin(kLean) + eng::Vec3::up() * std::cos(kLean);
  eng::Vec3 face = eng::Vec3::up() * std::sin(kLean) - ahead * std::cos(kLean);
  eng::Vec3 dir = up * std::cos(turn) + right * std::sin(turn);
  return eng::Quat::lookRotation(dir, face);
}

void GoalGuide::Start() {
  instance = this;
  int n = prefs().getInt(keys::CurrentLevel);
  GameManager* gm = GameManager::Instance.get();
  if (!level && gm && n >= 1 && n <= kLevelCount) level = gm->Level[size_t(n)];
  if (const LevelRow* row = levelRow(n)) {
    if (goals.empty()) goals = row->goals;
    if (way.empty())
      for (const RoutePoint& r : row->route) {
        way.points.push_back(r.position);
        way.handOver.push_back(r.handOver);
      }
  }
}

void GoalGuide::OnDestroy() {
  // A newer guide may have taken the slot already, and must keep it.
  if (instance.get() == this) instance = nullptr;
}

void GoalGuide::LateUpdate() {
  eng::VehicleController* v = eng::VehicleController::current();
  if (v != driven_) {
    // The work went over to another machine: its way begins where the last one's ended.
    if (driven_ && v) progress_ = nextMachineStart(way, progress_);
    driven_ = v;
  }
  eng::Vec3 at = v ? v->transform().position() : eng::Vec3{};
  goal = v ? currentGoal(level, goals, at) : nullptr;
  eng::Vec3 target = goal ? goal->transform().position() : eng::Vec3{};
  bool far = goal && flatDistance(at, target) > nearDistance && !inPlainSight(*v, target);
  road.clear();
  if (goal) {
    GuideLead lead = guideLead(way, target, at, progress_, lookAhead, turnAhead);
    progress_ = lead.progress;
    road = std::move(lead.road);
    if (arrow && far) placeArrow(at, lead.point);
  }
  if (arrow && arrow->activeSelf() != far) arrow->setActive(far);
  if (beacon) {
    if (beacon->activeSelf() != (goal != nullptr)) beacon->setActive(goal != nullptr);
    if (goal) beacon->transform().setPosition({target.x, 0, target.z});
  }
}

bool GoalGuide::inPlainSight(const eng::VehicleController& v, eng::Vec3 target) const {
  eng::Vec3 to = flat(target - v.transform().position()), ahead = flat(v.transform().forward());
  float d = to.length();
  if (d > plainSight || d < 1e-3f || ahead.length() < 1e-3f) return false;
  return eng::dot(to / d, ahead.normalized()) > std::cos(30 * eng::kDeg2Rad);
}

void GoalGuide::placeArrow(eng::Vec3 at, eng::Vec3 lead) {
  eng::Vec3 p = at + eng::Vec3{0, arrowHeight, 0};
  eng::GameObject* cam = eng::GameObject::findWithTag("MainCamera");
  eng::Vec3 eye = cam ? cam->transform().position() : p + eng::Vec3{0, 1, -10};
  eng::Quat turn = arrowRotation(p, lead, eye);
  // It glides a little the way it points, over and over: the motion says which way as well.
  float glide = 0.7f * float(std::fmod(eng::Time::time() * 0.8, 1.0));
  arrow->transform().setPositionAndRotation(p + turn * eng::Vec3{0, 0, glide}, turn);
}
