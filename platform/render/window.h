#pragma once
// A desktop window with an OpenGL 3.3 core context (SDL2). Works without a display
// through SDL's offscreen driver (Mesa EGL).
#include <memory>
#include <string>

#include "platform/render/events.h"

struct SDL_Window;

namespace kt::gfx {

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string title = "Kids Town";
  bool hidden = false;
  bool vsync = true;
  // When no display can be opened, try SDL's offscreen driver before giving up.
  bool offscreenFallback = false;
};

class Window {
 public:
  // Null with `error` set when no window or no GL 3.3 core context can be made.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int pixelWidth() const;
  int pixelHeight() const;
  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen();
  void makeCurrent();
  void swap();
  // Drains SDL's queue into plain events (first finger only; mouse events that SDL
  // makes up from touches are dropped so a touch is seen once).
  EventList pollEvents();
  const std::string& videoDriver() const { return driver_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool fingerDown_ = false;
  long long finger_ = 0;
  std::string driver_;
};

}  // namespace kt::gfx
