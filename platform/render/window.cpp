#include "platform/render/window.h"

#include "platform/render/gl.h"
// SDL after epoxy.
#include <SDL.h>

#include <cstdlib>

namespace kt::gfx {
namespace {

bool initVideo(const WindowOptions& o, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  std::string first = SDL_GetError();
  const char* env = std::getenv("SDL_VIDEODRIVER");
  if (o.offscreenFallback && !(env && std::string(env) == "offscreen")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  error = "no display could be opened (" + first +
          "); set SDL_VIDEODRIVER=offscreen to draw without a display, or run headless";
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
  if (o.width <= 0 || o.height <= 0 || o.width > 16384 || o.height > 16384) {
    error = "window size " + std::to_string(o.width) + "x" + std::to_string(o.height) + " is not usable";
    return nullptr;
  }
  if (!initVideo(o, error)) return nullptr;
  std::unique_ptr<Window> w(new Window());
  const char* drv = SDL_GetCurrentVideoDriver();
  w->driver_ = drv ? drv : "";
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags);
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
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
          ev.type = EventType::Resize;
          SDL_GL_GetDrawableSize(window_, &ev.width, &ev.height);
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
        if (e.type == SDL_FINGERDOWN) {
          if (fingerDown_) break;  // only the first finger drives the pointer
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          ev.type = EventType::PointerDown;
        } else {
          if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
          ev.type = e.type == SDL_FINGERUP ? EventType::PointerUp : EventType::PointerMove;
          if (e.type == SDL_FINGERUP) fingerDown_ = false;
        }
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
  return out;
}

}  // namespace kt::gfx
