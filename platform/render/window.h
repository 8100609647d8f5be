#pragma once
// A desktop window with an OpenGL 3.3 core context (SDL2). Works without a display through
// SDL's offscreen driver (Mesa EGL), but only when SDL_VIDEODRIVER asks for it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/events.h"

struct SDL_Window;

namespace kt::gfx {

struct WindowOptions {
  // The size asked for; on a display too small for it the window opens smaller, at the same
  // shape, within the usable area.
  int width = 1280, height = 720;
  bool fullscreen = false;  // the desktop's full-screen mode
  std::string title = "Kids Town";
  bool hidden = false;
  bool vsync = true;
};

// Window size that fits `usable` (the display less panels) with room for decorations,
// keeping the shape of `want`; never larger than `want`.
std::pair<int, int> fitWindowSize(int wantW, int wantH, int usableW, int usableH);

class Window {
 public:
  // Null with `error` set when no window or no GL 3.3 core context can be made.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The drawable's real size in pixels, as last measured (at the open, each pollEvents, and
  // after a size or full-screen change).
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen();
  void setSize(int width, int height);
  void makeCurrent();
  void swap();
  // Whether the swap interval of 1 was accepted (swaps may still not wait: Xvfb).
  bool vsyncAccepted() const { return vsync_; }
  // Refresh rate of the window's display in Hz; 0 when unknown.
  int refreshRate() const;
  // Drains SDL's queue into plain events: every finger gets a small pointer id; mouse events
  // that SDL makes up from touches are dropped so a touch is seen once.
  EventList pollEvents();
  const std::string& videoDriver() const { return driver_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int fingerPointer(std::int64_t touch, std::int64_t finger, bool down);
  void measure();
  int width_ = 0, height_ = 0;

  bool fullscreen_ = false;
  bool vsync_ = false;
  struct Finger {
    std::int64_t touch, finger;
    int pointer;
  };
  std::vector<Finger> fingers_;  // fingers that are down
  std::string driver_;
};

}  // namespace kt::gfx
