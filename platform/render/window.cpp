#include "platform/render/window.h"

#include "platform/render/gl.h"
// SDL after epoxy.
#include <SDL.h>
#include <SDL_syswm.h>

#include <stdlib.h>

#include <algorithm>
#include <tuple>

namespace kt::gfx {
namespace {

// Whether SDL_VIDEODRIVER (one name or a comma list) names the offscreen driver.
bool offscreenAsked() {
  const char* v = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  std::string list = v ? v : "";
  std::size_t at = 0;
  while (at <= list.size()) {
    std::size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    if (list.compare(at, comma - at, "offscreen") == 0) return true;
    at = comma + 1;
  }
  return false;
}

bool initVideo(std::string& error) {
  const std::string how = "; set SDL_VIDEODRIVER=offscreen to draw without a display, or run headless";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "no display could be opened (" + std::string(SDL_GetError()) + ")" + how;
    return false;
  }
  // With no display SDL falls back to its offscreen driver by itself: a window that nobody
  // sees would run for ever. Only a caller that asked for it gets one.
  const char* drv = SDL_GetCurrentVideoDriver();
  if (drv && std::string(drv) == "offscreen" && !offscreenAsked()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display could be opened (SDL found none and would draw offscreen)" + how;
    return false;
  }
  return true;
}

}  // namespace

std::pair<int, int> fitWindowSize(int wantW, int wantH, int usableW, int usableH) {
  // The title bar, which the usable area does not include; side borders are a pixel or two
  // and a window as wide as the screen still shows all of the game.
  constexpr int kDecorationW = 0, kDecorationH = 64;
  int availW = usableW - kDecorationW, availH = usableH - kDecorationH;
  if (wantW <= 0 || wantH <= 0 || availW <= 0 || availH <= 0) return {wantW, wantH};
  if (wantW <= availW && wantH <= availH) return {wantW, wantH};
  // Whichever side is the tighter fit decides; the other follows the shape.
  long long w = availW, h = availH;
  if (static_cast<long long>(availW) * wantH > static_cast<long long>(availH) * wantW) w = static_cast<long long>(wantW) * availH / wantH;
  else h = static_cast<long long>(wantH) * availW / wantW;
  return {std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h))};
}

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
  if (o.width <= 0 || o.height <= 0 || o.width > 16384 || o.height > 16384) {
    error = "window size " + std::to_string(o.width) + "x" + std::to_string(o.height) + " is not usable";
    return nullptr;
  }
  if (!initVideo(error)) return nullptr;
  std::unique_ptr<Window> w(new Window());
  const char* drv = SDL_GetCurrentVideoDriver();
  w->driver_ = drv ? drv : "";
  // Mesa's software rasteriser starts a thread per core; the game's frames need two, and each
  // thread more only spends CPU handing out tiles. Read when the context is made; hardware
  // drivers ignore it, and a value the user set stays.
  setenv("LP_NUM_THREADS", "2", 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int width = o.width, height = o.height;
  // The offscreen driver has no real display to fit: it draws at the size asked for.
  SDL_Rect usable{};
  if (w->driver_ != "offscreen" && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    std::tie(width, height) = fitWindowSize(width, height, usable.w, usable.h);
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, flags);
  if (!w->window_) {
    error = std::string("could not create the window: ") + SDL_GetError();
    return nullptr;  // destructor releases the video subsystem
  }
  w->fullscreen_ = o.fullscreen;
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("could not create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
    error = "the OpenGL context is older than 3.3 core (version " + std::to_string(epoxy_gl_version()) + ")";
    return nullptr;
  }
  if (o.vsync) w->vsync_ = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
  else SDL_GL_SetSwapInterval(0);
  w->measure();
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::measure() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
#if defined(SDL_VIDEO_DRIVER_X11)
  // Without a window manager a full-screen request is never carried out, yet SDL goes on
  // reporting the display's size: the X server knows the window's real one.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) && a.width > 0 && a.height > 0) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      // Drawable pixels per window point, as SDL has them (1 on X11 but for odd scalings).
      width_ = ww > 0 ? a.width * width_ / ww : a.width;
      height_ = wh > 0 ? a.height * height_ / wh : a.height;
    }
  }
#endif
}

void Window::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  measure();
}

void Window::setSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  measure();
}

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

int Window::fingerPointer(std::int64_t touch, std::int64_t finger, bool down) {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].touch == touch && fingers_[i].finger == finger) return down ? -1 : fingers_[i].pointer;
  if (!down) return -1;
  int id = 1;  // the lowest id no finger holds; 0 is the mouse
  for (bool taken = true; taken; ) {
    taken = false;
    for (const Finger& f : fingers_)
      if (f.pointer == id) {
        taken = true;
        ++id;
      }
  }
  fingers_.push_back({touch, finger, id});
  return id;
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

EventList Window::pollEvents() {
  EventList out;
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  // Mouse events are in window points; the renderer works in drawable pixels.
  float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.f;
  float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.f;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Event ev;
    switch (e.type) {
      case SDL_QUIT:
        ev.type = EventType::Quit;
        out.push_back(ev);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          measure();
          ev.type = EventType::Resize;
          ev.width = width_;
          ev.height = height_;
          out.push_back(ev);
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          ev.type = EventType::Exposed;
          out.push_back(ev);
        }
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
          const bool away = e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN;
          ev.type = away ? EventType::Hidden : EventType::Shown;
          out.push_back(ev);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::PointerDown : EventType::PointerUp;
        ev.x = static_cast<float>(e.button.x) * sx;
        ev.y = static_cast<float>(e.button.y) * sy;
        ev.button = e.button.button;
        out.push_back(ev);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        ev.type = EventType::PointerMove;
        ev.x = static_cast<float>(e.motion.x) * sx;
        ev.y = static_cast<float>(e.motion.y) * sy;
        out.push_back(ev);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        ev.pointer = fingerPointer(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (ev.pointer < 0) break;  // a finger already down, or one never seen going down
        if (e.type == SDL_FINGERUP)
          std::erase_if(fingers_, [&](const Finger& f) { return f.pointer == ev.pointer; });
        ev.type = e.type == SDL_FINGERDOWN ? EventType::PointerDown
                  : e.type == SDL_FINGERUP ? EventType::PointerUp
                                           : EventType::PointerMove;
        ev.touch = true;
        ev.x = e.tfinger.x * static_cast<float>(pw);
        ev.y = e.tfinger.y * static_cast<float>(ph);
        out.push_back(ev);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        ev.key = SDL_GetKeyName(e.key.keysym.sym);
        ev.repeat = e.key.repeat != 0;
        if (!ev.key.empty()) out.push_back(ev);
        break;
      default:
        break;
    }
  }
  measure();  // a size can change without an event saying so (no window manager)
  return out;
}

}  // namespace kt::gfx
