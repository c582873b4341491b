#include "src/level/goal_guide.h"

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
  if (!o->activeInHierarchy()) return;
  if (o->name() == name) {
    eng::Vec3 d = o->transform().position() - from;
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

eng::Quat arrowRotation(eng::Vec3 at, eng::Vec3 goal, eng::Vec3 eye) {
  constexpr float kDip = 0.45f;  // nose down about 24 degrees: the face leans towards a camera behind
  eng::Vec3 flat{goal.x - at.x, 0, goal.z - at.z};
  if (flat.length() < 1e-3f) flat = {0, 0, 1};
  eng::Vec3 f = (flat.normalized() + eng::Vec3{0, -kDip, 0}).normalized();
  eng::Vec3 toEye = (eye - at).normalized();
  eng::Vec3 n = toEye - f * eng::dot(toEye, f);  // the part of the view the face can turn to
  if (n.length() < 1e-3f) n = eng::Vec3::up();
  return eng::Quat::lookRotation(f, n.normalized());
}

void GoalGuide::Start() {
  instance = this;
  int n = prefs().getInt(keys::CurrentLevel);
  GameManager* gm = GameManager::Instance.get();
  if (!level && gm && n >= 1 && n <= kLevelCount) level = gm->Level[size_t(n)];
  if (goals.empty())
    if (const LevelRow* row = levelRow(n)) goals = row->goals;
}

void GoalGuide::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void GoalGuide::LateUpdate() {
  eng::VehicleController* v = eng::VehicleController::current();
  eng::Vec3 at = v ? v->transform().position() : eng::Vec3{};
  goal = v ? currentGoal(level, goals, at) : nullptr;
  eng::Vec3 target = goal ? goal->transform().position() : eng::Vec3{};
  bool far = goal && flatDistance(at, target) > nearDistance;
  if (arrow) {
    if (arrow->activeSelf() != far) arrow->setActive(far);
    if (far) {
      // A slow bob draws the eye without pulling it from the road.
      float bob = 0.25f * std::sin(float(eng::Time::time()) * 3.0f);
      eng::Vec3 p = at + eng::Vec3{0, arrowHeight + bob, 0};
      eng::GameObject* cam = eng::GameObject::findWithTag("MainCamera");
      eng::Vec3 eye = cam ? cam->transform().position() : p + eng::Vec3{0, 5, -9};
      arrow->transform().setPositionAndRotation(p, arrowRotation(p, target, eye));
    }
  }
  if (beacon) {
    if (beacon->activeSelf() != (goal != nullptr)) beacon->setActive(goal != nullptr);
    if (goal) beacon->transform().setPosition({target.x, 0, target.z});
  }
}
