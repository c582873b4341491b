/*
 * Draws trees of UI objects and turns pointer input into calls on their handlers. Rendering walks
 * each canvas depth first into one draw list; hit testing walks the same trees backwards, so what
 * was drawn last is hit first. Input events and polled touches both end in the pointer methods,
 * which remember for each pointer id who took the press and who took the drag. Events have to
 * arrive before update(), which skips the ids they spoke for; endOfFrame() then forgets those ids.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace eng {

namespace {
// A press turns into a scroll once the pointer has moved this far (canvas units).
constexpr float kDragThreshold = 12;
}  // namespace

// A 2400 x 1080 screen gives min(1.875, 1.5) = 1.5, so canvasSize() is 1600 x 720: the spare room
// is all in the width.
float ui::canvasScale() {
  return std::min(float(Screen::width()) / kReferenceWidth, float(Screen::height()) / kReferenceHeight);
}

Vec2 ui::canvasSize() {
  float s = canvasScale();
  return {float(Screen::width()) / s, float(Screen::height()) / s};
}

Rect ui::canvasToScreen(Rect r) {
  float s = canvasScale();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// ---- UIRect ----

Vec2 UIRect::anchorShift() const {
  // The nearest anchor wins, starting with this element's own, so children move with an anchored
  // parent. With none up to the root, the centre is used.
  Vec2 a{0.5f, 0.5f};
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    const UIRect* r = o->getComponent<UIRect>();
    if (r && r->anchor) {
      a = *r->anchor;
      break;
    }
  }
  // On a 1600 x 720 canvas the extra is 320 x 0: an anchor x of 1 shifts by 320, 0.5 by 160 and 0
  // not at all.
  Vec2 extra = ui::canvasSize() - Vec2{ui::kReferenceWidth, ui::kReferenceHeight};
  return {a.x * extra.x, a.y * extra.y};
}

Rect UIRect::canvasRect() const {
  Vec3 p = transform().position(), s = transform().lossyScale();
  Vec2 shift = anchorShift();
  float w = size.x * s.x, h = size.y * s.y;
  return {p.x + shift.x - pivot.x * w, p.y + shift.y - pivot.y * h, w, h};
}

// ---- Canvas ----

namespace {

// An object's own graphics go out before its children, and before its clip is pushed, so
// clipChildren does not cut the object itself. An object without a UIRect draws nothing, but its
// children are still visited.
void buildNode(const GameObject& o, DrawList& out, float scale) {
  if (!o.activeInHierarchy()) return;
  const UIRect* r = o.getComponent<UIRect>();
  if (r)
    for (auto& c : o.components())
      if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->draw(out, r->canvasRect(), scale);
  bool clip = r && r->clipChildren;
  if (clip) out.pushClip(ui::canvasToScreen(r->canvasRect()));
  for (auto& ch : o.children()) buildNode(*ch, out, scale);
  if (clip) out.popClip();
}

// Children are tried last to first and before their parent, the reverse of buildNode(). Outside a
// clipping rectangle the whole subtree is skipped, since nothing of it shows there.
GameObject* hitNode(GameObject& o, Vec2 p) {
  if (!o.activeInHierarchy()) return nullptr;
  const UIRect* r = o.getComponent<UIRect>();
  bool inside = r && r->canvasRect().contains(p);
  if (inside || !(r && r->clipChildren))
    for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
      if (GameObject* h = hitNode(**it, p)) return h;
  if (inside)
    for (auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled()) return &o;
  return nullptr;
}

}  // namespace

void Canvas::build(DrawList& out) const { buildNode(gameObject(), out, ui::canvasScale()); }

GameObject* Canvas::hitTest(Vec2 screen) const { return hitNode(gameObject(), ui::screenToCanvas(screen)); }

void Canvas::OnEnable() { World::current().module<UiSystem>().add(this); }

void Canvas::OnDisable() {
  // Unlike OnEnable(), this only looks the module up, and copes with there being none.
  if (auto* u = World::current().findModule<UiSystem>()) u->remove(this);
}

void Canvas::OnGUI() {
  World& w = World::current();
  const InputEvent* e = w.currentEvent();
  if (w.currentGuiPass() != GuiPass::Event || !e) return;
  // Every canvas sees each event; the first one hands it to the UI once for all of them.
  UiSystem& ui = w.module<UiSystem>();
  if (!ui.canvases().empty() && ui.canvases().front() == this) ui.handleEvent(*e);
}

// ---- UiSystem ----

void UiSystem::add(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) return;
  canvases_.push_back(c);
  // The sort is stable to keep equal canvases in the order they were added. sortOrder is read only
  // here, so changing it on an enabled canvas has no effect until the next add().
  std::stable_sort(canvases_.begin(), canvases_.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
}

void UiSystem::remove(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

GameObject* UiSystem::hitTest(Vec2 screen) const {
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
    if (GameObject* h = (*it)->hitTest(screen)) return h;
  return nullptr;
}

void UiSystem::pointerDown(int id, Vec2 screen) {
  if (pointers_.count(id)) return;
  PointerState st;
  st.start = st.last = screen;
  // Press and drag are looked for separately on the way up, so a button inside a scroll view
  // yields two different takers. The raw handler pointers are used only while the Ref beside them
  // still holds its behaviour.
  for (GameObject* o = hitTest(screen); o; o = o->parent())
    for (auto& c : o->components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!h || !b || !b->isActiveAndEnabled()) continue;
      if (!st.pressHandler && h->takesPress()) st.press = b, st.pressHandler = h;
      if (!st.dragHandler && h->takesDrag()) st.drag = b, st.dragHandler = h;
    }
  pointers_[id] = st;
  Vec2 at = ui::screenToCanvas(screen);
  if (st.drag) st.dragHandler->pointerDown(at);
  if (st.press) st.pressHandler->pointerDown(at);
}

void UiSystem::pointerMove(int id, Vec2 screen) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerState& st = it->second;
  Vec2 at = ui::screenToCanvas(screen), delta = ui::screenToCanvas(screen - st.last);
  st.last = screen;
  // The distance is measured from where the pointer went down, not from the last move, so slow
  // movement adds up. At a scale of 1.5 the 12 units are 18 pixels.
  if (st.press && st.drag && st.drag.get() != st.press.get() &&
      ui::screenToCanvas(screen - st.start).length() > kDragThreshold) {
    // The press is cleared before its handler hears of the cancel; later moves then go to the
    // drag, and the release no longer reaches the button. After moves of 8 and 6 units the scroll
    // gets 14, not 6.
    PointerHandler* h = st.pressHandler;
    st.press = {};
    st.pressHandler = nullptr;
    h->pointerCancel();
    delta = ui::screenToCanvas(screen - st.start);  // the scroll catches up with the finger
  }
  // The press has priority: until it is cancelled, the drag taker hears nothing of the moves.
  if (st.press)
    st.pressHandler->pointerDrag(at, delta);
  else if (st.drag)
    st.dragHandler->pointerDrag(at, delta);
}

void UiSystem::pointerUp(int id, Vec2 screen) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // The state is copied and erased first, so the pointer already counts as up while the handlers
  // run, and they may change the map.
  PointerState st = it->second;
  pointers_.erase(it);
  Vec2 at = ui::screenToCanvas(screen);
  if (Behaviour* b = st.press.get()) {
    const UIRect* r = b->gameObject().getComponent<UIRect>();
    // Without a UIRect the release counts as outside.
    st.pressHandler->pointerUp(at, r && r->canvasRect().contains(at));
  }
  if (st.drag) st.dragHandler->pointerUp(at, true);
}

void UiSystem::pointerCancel(int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerState st = it->second;
  pointers_.erase(it);
  if (st.press) st.pressHandler->pointerCancel();
  // A cancel brings no position, so the drag ends at the last one known.
  if (st.drag) st.dragHandler->pointerUp(ui::screenToCanvas(st.last), false);
}

void UiSystem::handleEvent(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::PointerDown:
      eventPointers_.insert(e.pointer);
      pointerDown(e.pointer, e.position);
      break;
    case InputEvent::Type::PointerMove:
      eventPointers_.insert(e.pointer);
      pointerMove(e.pointer, e.position);
      break;
    case InputEvent::Type::PointerUp:
      eventPointers_.insert(e.pointer);
      pointerUp(e.pointer, e.position);
      break;
    case InputEvent::Type::Scroll:
      // The nearest component up the hierarchy that takes drags gets the scroll, and the search
      // ends there.
      for (GameObject* o = hitTest(e.position); o; o = o->parent())
        for (auto& c : o->components())
          if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->takesDrag()) {
            h->scroll(e.delta);
            return;
          }
      break;
    default:
      break;
  }
}

void UiSystem::update() {
  overlay_.clear();
  overlayLabels_ = 0;
  // The second frame's programs are compiled before the 3D view draws, with the renderer's,
  // so that the compiler is let go before the view's first draws take memory.
  if (warmStep_ == 1 && warmContext_ == gpu::context()) makeUiPrograms();
  // Touches drive the UI for pointers that no input event spoke for this frame (tests, and
  // platforms that only fill the input state).
  for (const Touch& t : Input::touches()) {
    if (eventPointers_.count(t.id)) continue;
    switch (t.phase) {
      case TouchPhase::Began: pointerDown(t.id, t.position); break;
      case TouchPhase::Moved: pointerMove(t.id, t.position); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
        if (!pointers_.count(t.id)) pointerDown(t.id, t.position - t.deltaPosition);  // a tap within one frame
        // The move comes before the release so that handlers get the last stretch of the way.
        pointerMove(t.id, t.position);
        pointerUp(t.id, t.position);
        break;
      case TouchPhase::Canceled: pointerCancel(t.id); break;
    }
  }
}

void UiSystem::render() {
  frame_.clear();
  if (!gpu::context()) return;
  for (Canvas* c : canvases_) c->build(frame_);
  drawUi(frame_, Screen::width(), Screen::height());
  warmUp();
}

void UiSystem::warmUp() {
  // A new context has none of the earlier work, so every counter starts again.
  if (warmContext_ != gpu::context()) warmContext_ = gpu::context(), warmStep_ = 0, warmDrawn_ = 0, warmGlyphs_ = 0;
  if (warmStep_ < 0) return;
  // This leaves warmStep_ at 1, which is what update() looks for on the next frame to make the
  // programs.
  if (warmStep_++ == 0) return;  // the first frame stays quick
  // The programs first, one a frame, so that the compiler is done with and let go of (see
  // gl::releaseCompilerWhenIdle) before the glyphs and the level's textures take memory.
  if (warmDrawn_ >= 0) {
    if (warmUpUiDraw(warmDrawn_++)) return;
    warmDrawn_ = -1;
  }
  constexpr uint32_t kFirst = 32, kLast = 126, kGlyphsAFrame = 12;
  // Characters 32 to 126 make eight batches: the first is 32 to 43, the last 116 to 126. The ninth
  // would start at 128, past the end, and finishes the warm-up.
  uint32_t next = kFirst + uint32_t(warmGlyphs_++) * kGlyphsAFrame;
  if (next > kLast) return void(warmStep_ = -1);
  for (uint32_t cp = next; cp <= std::min(kLast, next + kGlyphsAFrame - 1); ++cp) Font::standard().prepare(cp);
}

void UiSystem::endOfFrame() {
  eventPointers_.clear();
  if (gpu::context()) drawUi(overlay_, Screen::width(), Screen::height());
}

// Pointers are dropped without telling their handlers; a finger still down does nothing until its
// next press.
void UiSystem::sceneUnloading() { pointers_.clear(); }

}  // namespace eng
