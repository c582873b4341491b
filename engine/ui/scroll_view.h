// A scrolling container: its own rectangle is the window (it clips what is below it), and the
// `content` child moves under it when dragged, with inertia after the finger lets go. Buttons in
// the content still take taps; a drag that starts on one scrolls instead.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"

namespace eng {

class ScrollRect : public Behaviour, public PointerHandler {
 public:
  GameObject* content = nullptr;  // a child with a UIRect as large as everything it holds
  bool horizontal = false, vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after a second of coasting
  float wheelStep = 60;             // canvas units a wheel notch scrolls
  Ref<Scrollbar> verticalScrollbar, horizontalScrollbar;

  // 0 at the start (top, or left) .. 1 at the end; 0 when the content fits.
  float verticalPosition() const;
  float horizontalPosition() const;
  void setVerticalPosition(float t);
  void setHorizontalPosition(float t);
  Vec2 velocity() const { return velocity_; }

  void Update() override;
  bool takesDrag() const override { return true; }
  void pointerDown(Vec2 at) override;
  void pointerDrag(Vec2 at, Vec2 delta) override;
  void pointerUp(Vec2 at, bool inside) override;
  void scroll(Vec2 delta) override;

 private:
  // Moves the content by `delta` canvas units, kept within the scroll range.
  void moveContent(Vec2 delta);
  Vec2 overflow() const;  // how far the content reaches past the window, in canvas units
  Vec2 velocity_{};
  bool dragging_ = false, moved_ = false;
  float syncedV_ = -1, syncedH_ = -1;  // scrollbar values last written, to see the user move them
};

}  // namespace eng
