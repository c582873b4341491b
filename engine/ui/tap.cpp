/*
 * Finds a named UI object, checks that a touch at its centre would land on it, and feeds the press
 * in as pointer input. tap asks tapPoint for the point and goes on to tapAt only if that succeeds,
 * so a failed check sends nothing. tapAt and dragStep both write to two places, the Input touch
 * state and the World's event queue, with the same id and position in each.
 */
#include "engine/ui/tap.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/rect.h"
#include "engine/ui/canvas.h"

namespace eng::ui {

namespace {

// The first object of that name, active or not, in the open scene then the kept-alive ones.
GameObject* findAny(GameObject& o, std::string_view name) {
  // The object is tested before its children, so a parent wins over a descendant of the same name.
  if (o.name() == name) return &o;
  for (auto& c : o.children())
    if (GameObject* hit = findAny(*c, name)) return hit;
  return nullptr;
}

GameObject* findEvenHidden(std::string_view name) {
  World& w = World::current();
  for (Scene* s : {w.activeScene(), &w.keepAliveScene()})
    if (s)
      for (auto& r : s->roots())
        if (GameObject* hit = findAny(*r, name)) return hit;
  return nullptr;
}

bool within(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

// Writes `screen` only on success and `why` only on failure; neither is checked for null.
bool tapPoint(std::string_view name, Vec2* screen, std::string* why) {
  std::string n(name);
  GameObject* o = GameObject::find(name);
  if (!o) {
    *why = findEvenHidden(name) ? escaped(n) + " is hidden" : "no object named " + escaped(n);
    return false;
  }
  auto* rect = o->getComponent<UIRect>();
  if (!rect) {
    *why = n + " is not a UI object";
    return false;
  }
  Rect r = canvasToScreen(rect->canvasRect());
  Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  UiSystem* ui = World::current().findModule<UiSystem>();
  GameObject* hit = ui ? ui->hitTest(centre) : nullptr;
  if (!hit) {
    *why = n + " takes no touch (off the screen, or nothing there takes pointers)";
    return false;
  }
  // A hit on a descendant counts too, since the topmost element may be a child drawn over the
  // object.
  if (!within(hit, o)) {
    *why = n + " is covered by " + hit->name();
    return false;
  }
  *screen = centre;
  return true;
}

void dragStep(int id, DragStep step, Vec2 screen) {
  using T = InputEvent::Type;
  Input& in = Input::get();
  // A Move step keeps this type; Begin and End replace it below.
  T type = T::PointerMove;
  if (step == DragStep::Begin) in.touchBegan(id, screen), type = T::PointerDown;
  if (step == DragStep::Move) in.touchMoved(id, screen);
  if (step == DragStep::End) in.touchEnded(id, screen), type = T::PointerUp;
  World::current().pushInputEvent({type, 0, id, screen, {}, {}});
}

void tapAt(int id, Vec2 screen) {
  // The touch state keeps one phase a frame: the began touch ends in the same frame, which the
  // UI reads as a tap; the events carry both steps.
  using T = InputEvent::Type;
  Input& in = Input::get();
  in.touchBegan(id, screen);
  in.touchEnded(id, screen);
  World::current().pushInputEvent({T::PointerDown, 0, id, screen, {}, {}});
  World::current().pushInputEvent({T::PointerUp, 0, id, screen, {}, {}});
}

bool tap(std::string_view name, std::string* why, int id) {
  Vec2 at;
  if (!tapPoint(name, &at, why)) return false;
  tapAt(id, at);
  return true;
}

}  // namespace eng::ui
