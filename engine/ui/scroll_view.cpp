/*
 * Moves a content object behind a fixed window and keeps two optional scrollbars in step with it.
 * Dragging, the wheel, coasting and the position setters all go through moveContent, which
 * enforces the scroll range and the enabled axes. Positions are not stored but worked out from the
 * two rectangles on each call. Pointer calls only move the content and record speed; Update does
 * the coasting and then syncs the scrollbars.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace eng {

Vec2 ScrollRect::overflow() const {
  auto* view = gameObject().getComponent<UIRect>();
  auto* c = content ? content->getComponent<UIRect>() : nullptr;
  if (!view || !c) return {};
  Rect v = view->canvasRect(), r = c->canvasRect();
  return {std::max(0.0f, r.width - v.width), std::max(0.0f, r.height - v.height)};
}

float ScrollRect::verticalPosition() const {
  Vec2 o = overflow();
  if (o.y <= 0) return 0;
  Rect v = gameObject().getComponent<UIRect>()->canvasRect(), r = content->getComponent<UIRect>()->canvasRect();
  // y points up, so scrolling down raises the content. With a window top of 100, an overflow of
  // 200 and a content top of 150, the position is 50 / 200 = 0.25.
  return clamp01(((r.y + r.height) - (v.y + v.height)) / o.y);
}

float ScrollRect::horizontalPosition() const {
  Vec2 o = overflow();
  if (o.x <= 0) return 0;
  Rect v = gameObject().getComponent<UIRect>()->canvasRect(), r = content->getComponent<UIRect>()->canvasRect();
  return clamp01((v.x - r.x) / o.x);
}

void ScrollRect::setVerticalPosition(float t) {
  moveContent({0, (clamp01(t) - verticalPosition()) * overflow().y});
}

void ScrollRect::setHorizontalPosition(float t) {
  // Negative because the content moves left as the position grows.
  moveContent({-(clamp01(t) - horizontalPosition()) * overflow().x, 0});
}

void ScrollRect::moveContent(Vec2 d) {
  if (!content) return;
  auto* view = gameObject().getComponent<UIRect>();
  auto* c = content->getComponent<UIRect>();
  if (!view || !c) return;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Rect v = view->canvasRect(), r = c->canvasRect();
  Vec2 o = overflow();
  // Content top may go from the window's top up to `overflow` above it; left likewise.
  float top = r.y + r.height + d.y, vtop = v.y + v.height;
  // Cuts the step to what the range allows. With no overflow both limits are the window's top, so
  // the content is pinned there.
  d.y += std::clamp(top, vtop, vtop + o.y) - top;
  float left = r.x + d.x;
  d.x += std::clamp(left, v.x - o.x, v.x) - left;
  Transform& t = content->transform();
  t.setLocalPosition(t.localPosition() + Vec3{d.x, d.y, 0});
}

void ScrollRect::pointerDown(Vec2) {
  velocity_ = {};
  dragging_ = true;
}

void ScrollRect::pointerDrag(Vec2, Vec2 delta) {
  moveContent(delta);
  // The floor keeps a zero-length frame from dividing by zero.
  float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
  // Smoothed so that the speed at release is that of the last few frames, not one jitter.
  velocity_ = {lerp(velocity_.x, delta.x / dt, 0.5f), lerp(velocity_.y, delta.y / dt, 0.5f)};
  moved_ = true;
}

void ScrollRect::pointerUp(Vec2, bool) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::scroll(Vec2 delta) { moveContent({-delta.x * wheelStep, -delta.y * wheelStep}); }

void ScrollRect::Update() {
  // Menus scroll while the game is paused, so coasting runs on real time.
  float dt = Time::unscaledDeltaTime();
  // Halves the speed on each held frame, so 800 falls to 100 after three.
  if (dragging_ && !moved_) velocity_ = velocity_ * 0.5f;  // held still before letting go: no fling
  moved_ = false;
  if (!dragging_ && (velocity_.x != 0 || velocity_.y != 0)) {
    moveContent(velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of frame rate: the factors over one
    // second multiply to decelerationRate.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (velocity_.length() < 1) velocity_ = {};
  }
  // Keep the scrollbars and the content in step; whichever the user moved leads.
  if (Scrollbar* sb = verticalScrollbar.get()) {
    // A value other than the one last written means the bar was moved from outside, so the content
    // follows it. The initial -1 stops an unsynced bar from moving the content.
    if (syncedV_ >= 0 && sb->value() != syncedV_) setVerticalPosition(sb->value());
    Vec2 o = overflow();
    auto* view = gameObject().getComponent<UIRect>();
    // The window's share of the content: a height of 100 with 300 of overflow gives 0.25.
    sb->size = o.y > 0 && view ? view->canvasRect().height / (view->canvasRect().height + o.y) : 1;
    // Silent, so content movement does not set off the bar's onValueChanged.
    sb->setValueWithoutNotify(verticalPosition());
    syncedV_ = sb->value();
  }
  if (Scrollbar* sb = horizontalScrollbar.get()) {
    if (syncedH_ >= 0 && sb->value() != syncedH_) setHorizontalPosition(sb->value());
    Vec2 o = overflow();
    auto* view = gameObject().getComponent<UIRect>();
    sb->size = o.x > 0 && view ? view->canvasRect().width / (view->canvasRect().width + o.x) : 1;
    sb->setValueWithoutNotify(horizontalPosition());
    syncedH_ = sb->value();
  }
}

}  // namespace eng
