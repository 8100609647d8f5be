#pragma once
// The game on a desktop: a window with the engine's scenes drawn in it, window input turned
// into engine input, SDL2_mixer sound, external addresses opened with xdg-open, and the
// frame loop at real frame times.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/mixer_audio.h"
#include "platform/core/engine.h"
#include "platform/core/script_runner.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace kt::desktop {

struct RunnerOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool hidden = false;
  bool vsync = true;  // paced by vertical sync, else by sleeping to 60 frames a second; false: flat out
  bool sound = true;  // false: the engine keeps its current audio back end
};

// Longest frame the game is told about: a stall does not make things jump.
inline constexpr float kMaxFrameSeconds = 0.1f;

class DesktopRunner {
 public:
  // Null with `error` when no window, GL 3.3 context or renderer can be made; the engine is
  // then left as it was.
  static std::unique_ptr<DesktopRunner> open(Engine& engine, const RunnerOptions& options, std::string& error);
  ~DesktopRunner();
  DesktopRunner(const DesktopRunner&) = delete;
  DesktopRunner& operator=(const DesktopRunner&) = delete;

  // Feeds waiting window events to the engine and keeps its screen size at the drawable's;
  // false once the window was closed.
  bool pumpEvents();
  // One frame of `dt` seconds: the engine's tick (which draws), then the picture is shown
  // (not swapped when run() found nothing changed).
  void frame(float dt);
  // Runs until the window closes (0), or until the script finishes (its exit code; 1 when the
  // window closes first), paced when `vsync` was asked for.
  int run(ScriptRunner* script = nullptr);
  // Writes a PNG of what the screen shows now.
  bool screenshot(const std::string& file, std::string& error);
  // For ScriptRunner::setScreenshotHook.
  std::function<bool(const std::string&, std::string&)> screenshotHook() {
    return [this](const std::string& f, std::string& e) { return screenshot(f, e); };
  }

  gfx::Window& window() { return *window_; }
  SceneRenderer& sceneRenderer() { return *scene_; }
  // The sound back end the engine plays through (null when `sound` was off).
  MixerAudio* mixer() { return mixer_; }
  long long framesShown() const { return frames_; }
  // Start-up figures, milliseconds since the process started (-1 until known); each is
  // logged once when it happens.
  double firstFrameMs() const { return firstFrameMs_; }
  double soundsReadyMs() const { return soundsReadyMs_; }

 private:
  explicit DesktopRunner(Engine& engine) : engine_(&engine) {}
  void handle(const gfx::Event& e);

  Engine* engine_;
  std::unique_ptr<gfx::Window> window_;  // first in, last out: the GL context outlives the rest
  std::unique_ptr<gfx::Renderer> renderer_;
  std::unique_ptr<SceneRenderer> scene_;
  MixerAudio* mixer_ = nullptr;  // owned by the engine
  long long frames_ = 0;
  bool open_ = true;
  bool pace_ = true;
  bool lastSwapped_ = false;
  bool woken_ = false;  // a window event came since the pacer last heard of one
  void* inFlight_ = nullptr;  // GL fence of the last frame shown
  double firstFrameMs_ = -1, soundsReadyMs_ = -1, mixerOpenedMs_ = -1;
  void noteStartUp();
};

}  // namespace kt::desktop
