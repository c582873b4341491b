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

std::optional<CoverMarker> coverMarker(eng::Vec2 target, const std::vector<eng::Rect>& covers, eng::Vec2 centre,
                                       float gap) {
  for (const eng::Rect& r : covers) {
    if (!r.contains(target)) continue;
    // Out from the target towards the middle of the screen until the line leaves the rectangle.
    eng::Vec2 out = centre - target;
    float length = out.length();
    if (length < 1e-3f) out = {0, 1}, length = 1;
    eng::Vec2 d = out * (1 / length);
    float leave = 1e9f;
    if (d.x > 0) leave = std::min(leave, (r.x + r.width - target.x) / d.x);
    if (d.x < 0) leave = std::min(leave, (r.x - target.x) / d.x);
    if (d.y > 0) leave = std::min(leave, (r.y + r.height - target.y) / d.y);
    if (d.y < 0) leave = std::min(leave, (r.y - target.y) / d.y);
    eng::Vec2 at = target + d * (leave + gap);
    return CoverMarker{at, std::atan2(-d.y, -d.x)};
  }
  return std::nullopt;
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
  marker->setActive(false);
  behaviour->marker = marker;
  return behaviour;
}

}  // namespace hud
