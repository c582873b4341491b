#include "engine/app/web/web_app.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/render/gl.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

constexpr const char* kCanvas = "#canvas";

struct WebRun {
  World* world = nullptr;
  bool layoutQuery = false;
  SDL_Window* window = nullptr;
  SdlInput input;
  Uint64 last = 0;
  bool hidden = false;   // the page is in the background
  bool covered = false;  // the page shows a card of its own over the game (a phone held upright)
  std::vector<InputEvent> events;
  std::string scene;  // the last one logged
};

// SDL resizes the canvas to its CSS size times the device pixel ratio; the screen is the
// canvas's real pixel size.
void syncSize(WebRun& r) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(r.window, &ww, &wh);
  emscripten_get_canvas_element_size(kCanvas, &dw, &dh);
  r.input.setWindowSize(std::max(1, ww), std::max(1, wh), std::max(1, dw), std::max(1, dh));
  Screen::setSize(std::max(1, dw), std::max(1, dh));
}

// The sound of a page in the background stops, and starts again where it was.
void suspendSound(bool suspend) {
  EM_ASM(
      {
        var sdl = Module['SDL2'];
        var context = sdl && sdl.audioContext;
        if (context) $0 ? context.suspend() : context.resume();
      },
      suspend);
}

// Held keys and touches are let go, no frames run and the sound stops while the page is away
// (in the background, or covered by the page's own card); it all goes on where it was.
void setAway(WebRun& r, bool hidden, bool covered) {
  bool was = r.hidden || r.covered, away = hidden || covered;
  r.hidden = hidden;
  r.covered = covered;
  if (away == was) return;
  if (away) {
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    r.events.clear();
    r.input.handle(lost, r.events);
    emscripten_pause_main_loop();
    suspendSound(true);
    logInfo(hidden ? "web: paused (the page is in the background)" : "web: paused (the page covers the game)");
  } else {
    r.last = SDL_GetPerformanceCounter();  // the time away is no frame time
    suspendSound(false);
    emscripten_resume_main_loop();
    logInfo("web: resumed");
  }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  WebRun& r = *static_cast<WebRun*>(self);
  setAway(r, e->hidden != 0, r.covered);
  return EM_FALSE;
}

void frame(void* self) {
  WebRun& r = *static_cast<WebRun*>(self);
  Input::get().beginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncSize(r);
    r.events.clear();
    r.input.handle(e, r.events);
    for (InputEvent& ev : r.events) r.world->pushInputEvent(std::move(ev));
  }
  Uint64 now = SDL_GetPerformanceCounter();
  float dt = float(double(now - r.last) / double(SDL_GetPerformanceFrequency()));
  r.last = now;

  glViewport(0, 0, Screen::width(), Screen::height());
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  r.world->frame(dt);
  // The page's console follows the game from scene to scene, and so may the page.
  if (const Scene* s = r.world->activeScene(); s && s->name() != r.scene) {
    r.scene = s->name();
    logInfo("scene: " + r.scene);
    EM_ASM(
        {
          if (Module['onScene']) Module['onScene'](UTF8ToString($0));
        },
        r.scene.c_str());
  }
}

WebRun* g_run = nullptr;  // for the calls the page makes from outside a frame

std::string jsonText(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += uint8_t(c) >= 0x20 ? c : ' ';  // a line break as a space
  }
  return out + "\"";
}

// A rectangle of the canvas (units, y up) in CSS pixels of the page (y down).
std::string cssRect(Rect r, float dpr) {
  Rect s = ui::canvasToScreen(r);
  char buf[128];
  std::snprintf(buf, sizeof buf, "\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f", s.x / dpr,
                (float(Screen::height()) - s.y - s.height) / dpr, s.width / dpr, s.height / dpr);
  return buf;
}

void describe(const GameObject& o, const std::string& canvas, float dpr, std::string& buttons, std::string& texts) {
  if (!o.activeInHierarchy()) return;
  if (const UIRect* r = o.getComponent<UIRect>()) {
    const Button* b = o.getComponent<Button>();
    if (b && b->isActiveAndEnabled())
      buttons += std::string(buttons.empty() ? "" : ",") + "{\"canvas\":" + canvas + ",\"name\":" + jsonText(o.name()) +
                 "," + cssRect(r->canvasRect(), dpr) + "}";
    const Text* t = o.getComponent<Text>();
    if (t && t->isActiveAndEnabled() && !t->text.empty()) {
      char size[48];
      std::snprintf(size, sizeof size, ",\"size\":%.1f}",
                    t->fontSize * o.transform().lossyScale().y * ui::canvasScale() / dpr);
      texts += std::string(texts.empty() ? "" : ",") + "{\"canvas\":" + canvas + ",\"name\":" + jsonText(o.name()) +
               ",\"text\":" + jsonText(t->text) + "," + cssRect(r->canvasRect(), dpr) + size;
    }
  }
  for (const auto& child : o.children()) describe(*child, canvas, dpr, buttons, texts);
}

}  // namespace

// The layout the player sees, for the page's tests: every button and text on screen now, in CSS
// pixels ({"scene", "buttons": [{canvas, name, x, y, w, h}], "texts": [{canvas, name, text, x, y, w, h,
// size}]}).
// Good until the next call; null unless the page may ask (WebOptions::layoutQuery).
extern "C" EMSCRIPTEN_KEEPALIVE const char* gw_layout_json() {
  static std::string json;
  if (!g_run || !g_run->layoutQuery) return nullptr;
  float dpr = float(emscripten_get_device_pixel_ratio());
  std::string buttons, texts;
  if (auto* ui = g_run->world->findModule<UiSystem>())
    for (const Canvas* c : ui->canvases()) {
      std::string canvas = jsonText(c->gameObject().name());
      describe(c->gameObject(), canvas, dpr, buttons, texts);
    }
  json = "{\"scene\":" + jsonText(g_run->scene) + ",\"buttons\":[" + buttons + "],\"texts\":[" + texts + "]}";
  return json.c_str();
}

// The page covers the game with a card of its own (Module.coverGame(true)), or uncovers it.
extern "C" EMSCRIPTEN_KEEPALIVE void gw_cover_game(int covered) {
  if (g_run) setAway(*g_run, g_run->hidden, covered != 0);
}

namespace {

// A window on the page's canvas with a GL ES 3.0 (WebGL 2) context, with multisampling if the
// browser gives it.
SDL_GLContext openContext(SDL_Window*& window, int msaaSamples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  for (int samples : {msaaSamples, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    // No title: SDL would put it over the page's own.
    window = SDL_CreateWindow(nullptr, 0, 0, 1280, 720, flags);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context) return context;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (samples == 0) break;
  }
  return nullptr;
}

}  // namespace

bool startInBrowser(World& world, const WebOptions& opt) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    logError(std::string("web: SDL could not start: ") + SDL_GetError());
    return false;
  }
  auto* run = new WebRun;  // lives as long as the page
  SDL_GLContext context = openContext(run->window, opt.msaaSamples);
  if (!context) {
    logError(std::string("web: no WebGL 2 context: ") + SDL_GetError());
    delete run;
    return false;
  }
  gpu::contextCreated();
  logInfo(std::string("web: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  Audio::openDevice();
  run->world = &world;
  run->layoutQuery = opt.layoutQuery;
  g_run = run;
  if (opt.layoutQuery)
    EM_ASM({
      Module['layout'] = function() {
        var p = Module['_gw_layout_json']();
        return p ? JSON.parse(UTF8ToString(p)) : null;
      };
    });
  syncSize(*run);
  run->last = SDL_GetPerformanceCounter();
  emscripten_set_visibilitychange_callback(run, EM_FALSE, onVisibility);
  emscripten_set_main_loop_arg(frame, run, 0, EM_FALSE);
  return true;
}

}  // namespace eng
