#include "src/scenes/hud/covered_goal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "src/level/goal_guide.h"
#include "src/scenes/hud/behaviours.h"
#include "src/scenes/hud/pieces.h"
#include "src/scenes/hud/sprites.h"

namespace hud {

namespace {

// How far along the unit `d` from `from` the line leaves `r` (from inside it).
float leaveDistance(const eng::Rect& r, eng::Vec2 from, eng::Vec2 d) {
  float leave = 1e9f;
  if (d.x > 0) leave = std::min(leave, (r.x + r.width - from.x) / d.x);
  if (d.x < 0) leave = std::min(leave, (r.x - from.x) / d.x);
  if (d.y > 0) leave = std::min(leave, (r.y + r.height - from.y) / d.y);
  if (d.y < 0) leave = std::min(leave, (r.y - from.y) / d.y);
  return std::max(0.0f, leave);
}

}  // namespace

std::optional<CoverMarker> coverMarker(eng::Vec2 target, const std::vector<eng::Rect>& covers, eng::Vec2 centre,
                                       float gap) {
  auto holder = std::find_if(covers.begin(), covers.end(), [&](const eng::Rect& r) { return r.contains(target); });
  if (holder == covers.end()) return std::nullopt;
  // Out from the target towards the middle of the screen until the line leaves the control,
  // and on past any other control it would land on (the brake beside the gas pedal).
  eng::Vec2 out = centre - target;
  eng::Vec2 d = out.length() < 1e-3f ? eng::Vec2{0, 1} : out * (1 / out.length());
  float along = leaveDistance(*holder, target, d) + gap;
  for (size_t tries = 0; tries < covers.size(); ++tries) {
    eng::Vec2 at = target + d * along;
    auto under = std::find_if(covers.begin(), covers.end(), [&](const eng::Rect& r) { return r.contains(at); });
    if (under == covers.end()) break;
    along += leaveDistance(*under, at, d) + gap;
  }
  return CoverMarker{target + d * along, std::atan2(-d.y, -d.x)};
}

void CoveredGoalMarker::LateUpdate() {
  if (!marker) return;
  std::optional<CoverMarker> shown;
  GoalGuide* guide = GoalGuide::instance.get();
  eng::Camera* cam = eng::Camera::main();
  if (guide && guide->goal && cam) {
    eng::Vec3 p = cam->worldToScreenPoint(guide->goal->transform().position() + eng::Vec3{0, lift, 0});
    if (p.z > 0) {
      std::vector<eng::Rect> rects;
      for (eng::GameObject* c : covers)
        if (c && c->activeInHierarchy())
          if (auto* r = c->getComponent<eng::UIRect>()) rects.push_back(r->canvasRect());
      eng::Vec2 size = eng::ui::canvasSize();
      shown = coverMarker(eng::ui::screenToCanvas({p.x, p.y}), rects, size * 0.5f, gap);
    }
  }
  marker->setActive(bool(shown));
  if (!shown) return;
  marker->transform().setPosition({shown->at.x, shown->at.y, 0});
  marker->transform().setLocalEulerAngles({0, 0, shown->angle * eng::kRad2Deg});
}

CoveredGoalMarker* buildCoveredGoalMarker(GameObject* hud, std::vector<GameObject*> covers) {
  GameObject* host = kit::element(hud, "CoveredGoal", {W / 2, H / 2, 1, 1});
  auto* behaviour = host->addComponent<CoveredGoalMarker>();
  behaviour->covers = std::move(covers);
  // A dark disc with a bright arrow on it: it reads over sky, asphalt and sand alike.
  GameObject* marker = kit::anchor(kit::element(hud, "CoveredGoalMarker", {0, 0, 64, 64}), kBottomLeft);
  decor(marker, "Back", {0, 0, 64, 64}, colors::Dark.withAlpha(0.8f), 32);
  TurningImage* arrow = turningImage(marker, "Arrow", {4, 0, 44, 44}, arrowSprite());
  arrow->color = colors::Green;
  arrow->raycastTarget = false;  // taps go through to whatever lies under it
  marker->setActive(false);
  behaviour->marker = marker;
  return behaviour;
}

}  // namespace hud
