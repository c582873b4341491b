// The screen-space UI. A Canvas on a root object draws the UI objects below it over the 3D view,
// in hierarchy order (later on top), and routes pointers to them by a software hit test.
//
// Layout rule: the canvas is laid out for 1280 x 720 and scaled by the smaller of
// width / 1280 and height / 720, so that layout always fits (a wider phone gets extra canvas
// width, a squarer tablet extra height). An element's world transform position is its pivot
// in canvas units from the bottom left, y up: tweens move UI like any object. On a screen of
// another shape the extra room is shared out by the element's anchor (0,0 bottom left .. 1,1
// top right): an element anchored at (1,1) keeps its distance to the top right corner.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/render/rect.h"
#include "engine/ui/draw_list.h"

namespace eng {

class Canvas;

namespace ui {
constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
// Screen pixels per canvas unit on the current screen.
float canvasScale();
// The canvas in canvas units (at least 1280 x 720).
Vec2 canvasSize();
// Screen pixels (bottom left) to canvas units and back.
inline Vec2 screenToCanvas(Vec2 p) { return p * (1 / canvasScale()); }
Rect canvasToScreen(Rect r);
}  // namespace ui

// Size, pivot and anchor of a UI element.
class UIRect : public Component {
 public:
  UIRect() = default;
  explicit UIRect(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) : size(size), pivot(pivot) {}

  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};       // 0,0 bottom left .. 1,1 top right of the element
  std::optional<Vec2> anchor;   // unset: moves with its parent element (a root element: 0.5, 0.5)
  bool clipChildren = false;    // children are drawn and hit only inside this rectangle

  // Where it is on the canvas now, in canvas units, scale of the transform included.
  Rect canvasRect() const;
  // How far the anchor moves it on this screen, in canvas units.
  Vec2 anchorShift() const;
};

// Pointer input as a UI element receives it, in canvas units.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // Takes presses (buttons, sliders) or drags (scroll views); the first of each up the hierarchy
  // from the element hit gets them.
  virtual bool takesPress() const { return false; }
  virtual bool takesDrag() const { return false; }
  virtual void pointerDown(Vec2 /*at*/) {}
  virtual void pointerDrag(Vec2 /*at*/, Vec2 /*delta*/) {}
  // `inside`: released over the element it was pressed on.
  virtual void pointerUp(Vec2 /*at*/, bool /*inside*/) {}
  // A scroll view took over the pointer after it moved too far for a press.
  virtual void pointerCancel() {}
  virtual void scroll(Vec2 /*delta*/) {}
};

class Canvas : public Behaviour {
 public:
  int sortOrder = 0;  // canvases draw lowest first; equal ones in the order they were enabled

  // Appends this canvas' elements to `out` in screen pixels.
  void build(DrawList& out) const;
  // The topmost element under a screen point that takes pointers, or null.
  GameObject* hitTest(Vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;
};

// The UI module: canvases, pointers and the immediate-mode overlay (see gui.h).
class UiSystem : public Module {
 public:
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  void add(Canvas* c);
  void remove(Canvas* c);
  // The topmost element under a screen point across canvases.
  GameObject* hitTest(Vec2 screen) const;

  // Pointer input in screen pixels; both input paths end here. A down for a pointer already
  // down, or a move or up for one that is not, is ignored.
  void pointerDown(int id, Vec2 screen);
  void pointerMove(int id, Vec2 screen);
  void pointerUp(int id, Vec2 screen);
  void pointerCancel(int id);
  void handleEvent(const InputEvent& e);
  bool pointerDownOn(int id) const { return pointers_.count(id) != 0; }

  // Labels queued in this frame's repaint pass, drawn at the end of the frame over the canvases.
  DrawList& overlay() { return overlay_; }
  int overlayLabels() const { return overlayLabels_; }
  void countOverlayLabel() { ++overlayLabels_; }

  void update() override;
  void render() override;
  void endOfFrame() override;
  void sceneUnloading() override;
  // Taps still reach whatever covers a suspended game.
  bool runsWhileSuspended() const override { return true; }
  int order() const override { return 200; }  // over the renderer's 3D view

 private:
  struct PointerState {
    Ref<Behaviour> press, drag;
    PointerHandler *pressHandler = nullptr, *dragHandler = nullptr;
    Vec2 start, last;  // screen pixels
    bool dragging = false;
  };
  std::vector<Canvas*> canvases_;
  std::map<int, PointerState> pointers_;
  std::set<int> eventPointers_;  // pointers the input events spoke for this frame
  DrawList frame_, overlay_;
  int overlayLabels_ = 0;
  // The head start from the second frame with a GPU: a few glyphs of printable ASCII a frame,
  // then the UI program drawn once with each kind of texture (see warmUpUiDraw).
  void warmUp();
  int warmStep_ = 0;  // -1: done
  int warmDrawn_ = 0;   // the next warmUpUiDraw step; -1: all drawn
  int warmGlyphs_ = 0;  // the glyph batches placed
  uint32_t warmContext_ = 0;
};

}  // namespace eng
