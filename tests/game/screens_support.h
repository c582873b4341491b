// Helpers for the front-end screen tests: the run-long ad hub that the start scene would have
// made, and the UI questions the tests ask (is it on screen, does a tap at its centre reach it).
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "src/flow/dont_destroy_obj.h"
#include "src/services/ventro_data.h"

namespace screens {

// The ad hub on a kept-alive object, as the start scene leaves it; call before the first scene
// opens. It publishes itself in VentroData::hub().mee when the first frame starts it.
inline VentroData* keepHubAlive() {
  eng::GameObject* o = eng::GameObject::create("Services");
  o->addComponent<DontDestroyObj>();
  return o->addComponent<VentroData>();
}

// Every active button of the open scene.
inline std::vector<eng::Button*> sceneButtons() {
  std::vector<eng::Button*> out;
  for (auto& root : eng::World::current().activeScene()->roots())
    for (eng::Button* b : root->getComponentsInChildren<eng::Button>()) out.push_back(b);
  return out;
}

inline eng::Rect rectOf(const eng::GameObject* o) { return o->getComponent<eng::UIRect>()->canvasRect(); }

inline eng::Vec2 centreOf(const eng::GameObject* o) {
  eng::Rect r = rectOf(o);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

inline bool onScreen(const eng::GameObject* o) {
  eng::Rect r = rectOf(o);
  eng::Vec2 canvas = eng::ui::canvasSize();
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= canvas.x + 0.01f && r.y + r.height <= canvas.y + 0.01f;
}

// The button that a tap at the centre of `o` would press, or null.
inline eng::Button* buttonUnderCentreOf(const eng::GameObject* o) {
  eng::Vec2 c = centreOf(o);
  float s = eng::ui::canvasScale();
  auto& ui = eng::World::current().module<eng::UiSystem>();
  for (eng::GameObject* hit = ui.hitTest({c.x * s, c.y * s}); hit; hit = hit->parent())
    if (auto* b = hit->getComponent<eng::Button>()) return b;
  return nullptr;
}

// Puts the headless screen back to its usual size when a test that resized it ends.
struct ScreenSize {
  ScreenSize(int w, int h) { eng::Screen::setSize(w, h); }
  ~ScreenSize() { eng::Screen::setSize(1280, 720); }
};

}  // namespace screens
