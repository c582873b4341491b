#include "engine/app/window_app.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/process_clock.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/render/gl.h"
#include "engine/render/gpu.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

std::string nextScreenshotName() {
  for (int n = 1;; ++n) {
    std::string name = "groundworks-" + std::to_string(n) + ".png";
    if (!std::filesystem::exists(name)) return name;
  }
}

void drawFrameStats(float frameSeconds, const RenderStats& rs) {
  char line[128];
  std::snprintf(line, sizeof line, "%.2f ms  %.0f fps  %d draws  %d objects", double(frameSeconds * 1000),
                double(frameSeconds > 0 ? 1 / frameSeconds : 0), rs.drawCalls, rs.instances);
  int h = Screen::height();
  float s = float(h) / 720.0f;
  DrawList list;
  addShape(list, whiteTexture().get(), {8 * s, float(h) - 40 * s, 440 * s, 32 * s}, {}, fillPolygon(FillMethod::None, 1),
           Color(0, 0, 0, 0.55f), 6 * s);
  addText(list, line, 20 * s, {18 * s, float(h) - 40 * s, 420 * s, 32 * s}, TextAlign::Left, Color::white());
  drawUi(list, Screen::width(), h);
}

// The game's icon on the title bar and in the task switcher. SDL copies the pixels: the
// surface only borrows them for the call.
void setWindowIcon(SDL_Window* window, const WindowOptions& opt) {
  if (opt.iconRgba.empty()) return;
  assert(opt.iconRgba.size() == size_t(opt.iconSize) * size_t(opt.iconSize) * 4);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(opt.iconRgba.data()), opt.iconSize,
                                                         opt.iconSize, 32, opt.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The whole of the display the window is on (the first display before there is a window).
SDL_Rect displayBounds(SDL_Window* window) {
  int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  SDL_Rect r{0, 0, 1280, 720};
  SDL_GetDisplayBounds(display, &r);
  return r;
}

// Fullscreen at the display's own resolution. The window is first laid over the whole display,
// so the picture fills it even where no window manager carries out the fullscreen request (a
// bare X server); where one does, the request does the rest.
void enterFullscreen(SDL_Window* window) {
  SDL_Rect d = displayBounds(window);
  SDL_SetWindowPosition(window, d.x, d.y);
  SDL_SetWindowSize(window, d.w, d.h);
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The window and its GL ES 3.0 context, without multisampling or depth (the 3D view has both
// of its own); both null (logged) when they cannot be had.
struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

GlWindow openWindow(const WindowOptions& opt) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  GlWindow w;
  w.window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height,
                              flags);
  w.context = w.window ? SDL_GL_CreateContext(w.window) : nullptr;
  if (w.context) {
    if (opt.fullscreen) enterFullscreen(w.window);
    return w;
  }
  logError(std::string("window: no GL ES 3.0 window: ") + SDL_GetError());
  if (w.window) SDL_DestroyWindow(w.window);
  return {};
}

// The running window: its size, the keys the runner itself answers, and the frame clock.
class WindowLoop {
 public:
  WindowLoop(World& world, const WindowOptions& opt, SDL_Window* window)
      : world_(world), opt_(opt), window_(window), fullscreen_(opt.fullscreen) {
    windowed_ = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height};
    syncSize();
  }

  // Frames until the window closes or the screenshot is written; the run's exit status.
  int run() {
    if (!opt_.frameLogPath.empty() && !(frameLog_ = std::fopen(opt_.frameLogPath.c_str(), "w")))
      logError("window: cannot write the frame log " + opt_.frameLogPath);
    if (frameLog_) std::setvbuf(frameLog_, nullptr, _IOLBF, 0);  // each frame's line as it ends
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
      Uint64 begin = SDL_GetPerformanceCounter();
      if (!pollEvents()) break;
      Uint64 now = SDL_GetPerformanceCounter();
      float dt = seconds(now - last);
      last = now;
      if (opt_.beforeFrame && !opt_.beforeFrame(fed_++, &dt)) break;
      smoothed_ += (dt - smoothed_) * 0.05f;
      std::string scene = world_.activeScene() ? world_.activeScene()->name() : "";
      drawFrame(dt);
      bool more = takeScreenshots();
      paceFrames();
      SDL_GL_SwapWindow(window_);
      previous_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      logFrame(begin, scene);
      gl::releaseCompilerWhenIdle(2);  // the warm-ups compile in the first few frames
      if (!more) break;
    }
    if (previous_) glDeleteSync(previous_);
    if (frameLog_) std::fclose(frameLog_);
    return result_;
  }

 private:
  void syncSize() {
    int ww, wh, dw, dh;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    input_.setWindowSize(ww, wh, dw, dh);
    Screen::setSize(std::max(1, dw), std::max(1, dh));
  }

  // Into fullscreen, or back to the window as it was.
  void toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (fullscreen_) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      enterFullscreen(window_);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    syncSize();
  }

  // This frame's events into the world; false once the window is closed.
  bool pollEvents() {
    Input::get().beginFrame();
    shoot_ = false;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) open = false;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncSize();
      if (e.type == SDL_KEYDOWN && !e.key.repeat) runnerKey(e.key.keysym.scancode);
      if (!opt_.liveInput) continue;
      events_.clear();
      input_.handle(e, events_);
      for (InputEvent& ev : events_) {
        if (opt_.liveEvent) opt_.liveEvent(ev);
        world_.pushInputEvent(std::move(ev));
      }
    }
    return open;
  }

  // F11 fullscreen, F12 a screenshot, F3 the frame time.
  void runnerKey(SDL_Scancode key) {
    if (key == SDL_SCANCODE_F11) toggleFullscreen();
    if (key == SDL_SCANCODE_F12) shoot_ = true;
    if (key == SDL_SCANCODE_F3) showStats_ = !showStats_;
  }

  void drawFrame(float dt) {
    // Whatever no camera covers is black, not last frame's leftovers.
    glViewport(0, 0, Screen::width(), Screen::height());
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    world_.frame(dt);
    if (showStats_) drawFrameStats(smoothed_, world_.module<Renderer>().stats());
  }

  // The F12 picture and the --screenshot one; false once the latter is written (the run ends).
  bool takeScreenshots() {
    int w = Screen::width(), h = Screen::height();
    if (shoot_) writePng(nextScreenshotName(), readFramePixels(w, h), w, h);
    double sinceStart = double(SDL_GetPerformanceCounter() - start_) / double(SDL_GetPerformanceFrequency());
    if (opt_.screenshotPath.empty() || sinceStart < opt_.screenshotAtSeconds) return true;
    if (opt_.screenshotWhen && !opt_.screenshotWhen()) return true;
    result_ = writePng(opt_.screenshotPath, readFramePixels(w, h), w, h) ? 0 : 1;
    return false;
  }

  // Waits until the GPU has finished the frame before this one: at most one frame waits behind
  // the one being drawn. A driver that queues frames without bound (a software one, whose
  // swap does not wait) would otherwise pile up their memory faster than it draws them.
  void paceFrames() {
    if (!previous_) return;
    glClientWaitSync(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
    glDeleteSync(previous_);
    previous_ = nullptr;
  }

  static float seconds(Uint64 ticks) { return float(double(ticks) / double(SDL_GetPerformanceFrequency())); }

  // The first frame's time in the developer log; every frame's in the frame log when asked.
  // The sound device and the controllers start after the first frame is on screen: the one may
  // take a tenth of a second, the other's device scan tens of milliseconds. Controllers already
  // plugged in then arrive as SDL_CONTROLLERDEVICEADDED, as a hot-plugged one does.
  void logFrame(Uint64 begin, const std::string& scene) {
    double length = double(seconds(SDL_GetPerformanceCounter() - begin));
    double end = processSeconds();
    if (frames_++ == 0) {
      logInfo("window: first frame at " + std::to_string(int(end * 1000)) + " ms");
      Audio::openDevice();
      if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logError(std::string("window: no controllers: ") + SDL_GetError());
    }
    if (frameLog_) std::fprintf(frameLog_, "%.1f %.2f %s\n", (end - length) * 1000, length * 1000, scene.c_str());
  }

  World& world_;
  const WindowOptions& opt_;
  std::FILE* frameLog_ = nullptr;
  uint64_t frames_ = 0;
  GLsync previous_ = nullptr;  // the last frame swapped
  uint64_t fed_ = 0;  // frames handed to the before-frame feed
  SDL_Window* window_;
  SdlInput input_;
  std::vector<InputEvent> events_;
  bool fullscreen_, showStats_ = false, shoot_ = false;
  SDL_Rect windowed_;  // where the window was before fullscreen, to go back to
  float smoothed_ = 1.0f / 60;
  int result_ = 0;
  const Uint64 start_ = SDL_GetPerformanceCounter();  // --screenshot's --at counts from here
};

}  // namespace

int runWindowed(World& world, const WindowOptions& opt) {
  // The glyphs of plain text are drawn on workers while the window opens: the first frame's
  // texts need them at once.
  std::u32string ascii;
  for (char32_t c = 32; c < 127; ++c) ascii += c;
  Font::standard().bakeAhead(ascii, 4);
  // Fingers come as finger events and the mouse as the mouse: no copies of one as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logError(std::string("window: SDL could not start: ") + SDL_GetError());
    return 1;
  }
  GlWindow w = openWindow(opt);
  if (!w.context) {
    SDL_Quit();
    return 1;
  }
  setWindowIcon(w.window, opt);
  SDL_GL_SetSwapInterval(opt.vsync ? 1 : 0);
  gpu::contextCreated();
  logInfo(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  int result = WindowLoop(world, opt, w.window).run();

  Audio::closeDevice();
  SDL_GL_DeleteContext(w.context);
  gpu::contextDestroyed();
  SDL_DestroyWindow(w.window);
  SDL_Quit();
  Input::get().reset();
  return result;
}

}  // namespace eng
