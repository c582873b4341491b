// A goal hidden under a control is pointed at from the control's edge: on level 1, with the
// truck set down so that the bay lies on screen under the GAS pedal, the left arrow button or
// the corner map, a marker shows just outside that control, pointing in at the goal;
// with the goal in the clear middle of the screen, none shows.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/goal_guide.h"
#include "src/scenes/hud/covered_goal.h"
#include "tests/support/harness.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

struct Site {
  test::Harness h;
  eng::VehicleController* truck = nullptr;
  GameObject* goal = nullptr;

  Site() {
    EXPECT_TRUE(h.startLevel(1));
    truck = eng::VehicleController::current();
    truck->body()->setKinematic(true);
    h.frames(2);
    goal = GoalGuide::instance.get() ? GoalGuide::instance.get()->goal : nullptr;
  }
  // The truck set down `back` metres short of the goal and `side` metres to its left, heading
  // `yaw`; the camera settled behind it. Where the goal the guide shows then lands on the canvas.
  Vec2 standOff(float back, float side, float yaw) {
    eng::Quat turn = eng::Quat::euler(0, yaw, 0);
    Vec3 at = goal->transform().position() - turn * Vec3{0, 0, 1} * back - turn * Vec3{1, 0, 0} * side;
    at.y = truck->transform().position().y;
    truck->transform().setPositionAndRotation(at, turn);
    eng::Camera::main()->gameObject().getComponent<eng::FollowCamera>()->snap();
    h.frames(3);
    GameObject* shown = GoalGuide::instance.get()->goal;
    if (!shown) return {-1e6f, -1e6f};
    Vec3 p = eng::Camera::main()->worldToScreenPoint(shown->transform().position() + Vec3{0, 0.5f, 0});
    return p.z > 0 ? eng::ui::screenToCanvas({p.x, p.y}) : Vec2{-1e6f, -1e6f};
  }
  eng::Rect rectOf(const char* name) const { return h.find(name)->getComponent<eng::UIRect>()->canvasRect(); }
  // Inside the control by a margin, not on its edge.
  bool wellInside(const char* name, Vec2 p) const {
    eng::Rect r = rectOf(name);
    return eng::Rect{r.x + 20, r.y + 20, r.width - 40, r.height - 40}.contains(p);
  }
};

TEST(CoveredGoal, AGoalUnderAControlIsPointedAtFromItsEdge) {
  for (const char* cover : {"Accelerator", "Left", "CornerMap"}) {
    SCOPED_TRACE(cover);
    Site s;
    ASSERT_NE(s.goal, nullptr);
    // Stand the truck round the goal until the goal lies under this control.
    std::optional<Vec2> target;
    for (float back = -6; back < 60 && !target; back += 1.5f)
      for (float side = -16; side <= 16 && !target; side += 1)
        if (Vec2 t = s.standOff(back, side, 0); s.wellInside(cover, t)) target = t;
    ASSERT_TRUE(target) << "no stand puts the goal under it";
    GameObject* marker = s.h.find("CoveredGoalMarker");
    ASSERT_NE(marker, nullptr) << "the marker shows";
    Vec3 at3 = marker->transform().position();
    Vec2 at{at3.x, at3.y};
    eng::Rect r = s.rectOf(cover);
    EXPECT_FALSE(r.contains(at)) << "outside the control";
    float outside = std::max({r.x - at.x, at.x - (r.x + r.width), r.y - at.y, at.y - (r.y + r.height)});
    EXPECT_LT(outside, 250) << "by it (past the brake when the brake stands in the way)";
    for (const char* other : {"Accelerator", "Brake", "Left", "Right", "CornerMap"})
      EXPECT_FALSE(s.rectOf(other).contains(at)) << "not on " << other;
    float angle = marker->transform().eulerAngles().z * eng::kDeg2Rad;
    Vec2 to = *target - at;
    float along = (std::cos(angle) * to.x + std::sin(angle) * to.y) / to.length();
    EXPECT_GT(along, 0.95f) << "pointing at the goal";
  }
}

TEST(CoveredGoal, NoMarkerWhileTheGoalIsInTheClear) {
  Site s;
  ASSERT_NE(s.goal, nullptr);
  Vec2 t = s.standOff(25, 0, 0);  // straight ahead, up the middle of the screen
  for (const char* cover : {"Accelerator", "Brake", "Left", "Right", "CornerMap"})
    ASSERT_FALSE(s.rectOf(cover).contains(t)) << cover;
  EXPECT_EQ(s.h.find("CoveredGoalMarker"), nullptr);
}

}  // namespace
