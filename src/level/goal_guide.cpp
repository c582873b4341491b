/*
 * Chooses the goal object the player heads for now, and keeps an arrow over the vehicle and a
 * beacon on the goal in step with it. Start fills whatever was left unset from the current level's
 * table row; each LateUpdate then takes the goal from currentGoal, a point ahead on the road from
 * guidePoint and the arrow's turn from arrowRotation. Nearness is judged on x and z alone, so
 * height does not change which goal or stretch of road counts as nearest.
 */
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

eng::Vec3 flat(eng::Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

std::vector<eng::Vec3> wayToGoal(const std::vector<eng::Vec3>& way, eng::Vec3 goal) {
  size_t last = 0;
  for (size_t i = 1; i < way.size(); ++i)
    if (flatDistance(way[i], goal) < flatDistance(way[last], goal)) last = i;
  std::vector<eng::Vec3> out;
  // The size test matters for an empty way, where `last` is still 0: nothing is copied and the
  // result is the goal alone.
  for (size_t i = 0; i <= last && i < way.size(); ++i) out.push_back(flat(way[i]));
  out.push_back(flat(goal));
  return out;
}

eng::Vec3 guidePoint(const std::vector<eng::Vec3>& way, eng::Vec3 goal, eng::Vec3 at, float lookAhead) {
  if (way.empty() || flatDistance(at, goal) <= lookAhead) return goal;
  std::vector<eng::Vec3> pts = wayToGoal(way, goal);
  // The nearest point of the way: segment `seg`, `along` metres into it.
  eng::Vec3 p = flat(at);
  size_t seg = 0;
  float along = 0, best = std::numeric_limits<float>::max();
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    eng::Vec3 d = pts[i + 1] - pts[i];
    float len = d.length();
    // Projects the vehicle onto the segment, in metres, held to its ends. From (0, 0) to (0, 10)
    // with the vehicle at (3, 4), dot 40 over length 10 gives t = 4 and dist 3. Two route points
    // in the same place give length 0, which must not be divided by.
    float t = len > 1e-4f ? std::clamp(eng::dot(p - pts[i], d) / len, 0.0f, len) : 0.0f;
    float dist = (pts[i] + (len > 1e-4f ? d * (t / len) : eng::Vec3{}) - p).length();
    if (dist < best) best = dist, seg = i, along = t;
  }
  // On from there by the look-ahead.
  float left = lookAhead;
  for (size_t i = seg; i + 1 < pts.size(); ++i) {
    eng::Vec3 d = pts[i + 1] - pts[i];
    float len = d.length(), from = i == seg ? along : 0;
    // With `lookAhead` 18 and 4 metres into a 10 metre segment, 6 are used up here and the point
    // lies 12 into the next.
    if (len - from >= left) return pts[i] + d * ((from + left) / len);
    left -= len - from;
  }
  return goal;
}

eng::Quat arrowRotation(eng::Vec3 at, eng::Vec3 goal, eng::Vec3 eye) {
  constexpr float kDip = 0.45f;  // nose down about 24 degrees: the face leans towards a camera behind
  eng::Vec3 flat{goal.x - at.x, 0, goal.z - at.z};
  if (flat.length() < 1e-3f) flat = {0, 0, 1};
  eng::Vec3 f = (flat.normalized() + eng::Vec3{0, -kDip, 0}).normalized();
  eng::Vec3 toEye = (eye - at).normalized();
  eng::Vec3 n = toEye - f * eng::dot(toEye, f);  // the part of the view the face can turn to
  // The eye is in line with the nose, so no sideways part is left. Up still works because `f`
  // keeps a horizontal part.
  if (n.length() < 1e-3f) n = eng::Vec3::up();
  return eng::Quat::lookRotation(f, n.normalized());
}

void GoalGuide::Start() {
  instance = this;
  int n = prefs().getInt(keys::CurrentLevel);
  GameManager* gm = GameManager::Instance.get();
  if (!level && gm && n >= 1 && n <= kLevelCount) level = gm->Level[size_t(n)];
  if (const LevelRow* row = levelRow(n)) {
    if (goals.empty()) goals = row->goals;
    if (way.empty())
      for (const RoutePoint& r : row->route) way.push_back(r.position);
  }
}

void GoalGuide::OnDestroy() {
  // A newer guide may have taken the slot already, and must keep it.
  if (instance.get() == this) instance = nullptr;
}

void GoalGuide::LateUpdate() {
  eng::VehicleController* v = eng::VehicleController::current();
  eng::Vec3 at = v ? v->transform().position() : eng::Vec3{};
  // Without a vehicle the goal is null, which hides both arrow and beacon below.
  goal = v ? currentGoal(level, goals, at) : nullptr;
  eng::Vec3 target = goal ? goal->transform().position() : eng::Vec3{};
  bool far = goal && flatDistance(at, target) > nearDistance;
  eng::Vec3 lead = guidePoint(way, target, at, lookAhead);
  if (arrow) {
    if (arrow->activeSelf() != far) arrow->setActive(far);
    if (far) {
      // A slow bob draws the eye without pulling it from the road.
      float bob = 0.25f * std::sin(float(eng::Time::time()) * 3.0f);
      eng::Vec3 p = at + eng::Vec3{0, arrowHeight + bob, 0};
      eng::GameObject* cam = eng::GameObject::findWithTag("MainCamera");
      eng::Vec3 eye = cam ? cam->transform().position() : p + eng::Vec3{0, 5, -9};
      arrow->transform().setPositionAndRotation(p, arrowRotation(p, lead, eye));
    }
  }
  if (beacon) {
    if (beacon->activeSelf() != (goal != nullptr)) beacon->setActive(goal != nullptr);
    if (goal) beacon->transform().setPosition({target.x, 0, target.z});
  }
}
