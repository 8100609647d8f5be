#include "platform/desktop/desktop_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <thread>

#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/key_names.h"
#include "platform/desktop/process_clock.h"
#include "platform/desktop/url_opener.h"
#include "platform/render/gl.h"
#include "platform/render/screenshot.h"

namespace kt::desktop {

std::unique_ptr<DesktopRunner> DesktopRunner::open(Engine& engine, const RunnerOptions& o, std::string& error) {
  std::unique_ptr<DesktopRunner> r(new DesktopRunner(engine));
  // fontconfig reads its configuration while the window opens.
  auto fonts = std::async(std::launch::async, gfx::locateFonts);
  // Sound first: its clips are made in the background while the window and GL come up.
  std::unique_ptr<MixerAudio> mixer;
  if (o.sound) {
    r->mixerOpenedMs_ = msSinceProcessStart();
    Log* log = &engine.log();
    mixer = MixerAudio::open([log](const std::string& line) { log->info(line); });
  }
  gfx::WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.fullscreen = o.fullscreen;
  wo.hidden = o.hidden;
  wo.vsync = o.vsync;
  r->pace_ = o.vsync;
  r->window_ = gfx::Window::open(wo, error);
  if (!r->window_) return nullptr;
  gfx::FontFiles found = fonts.get();
  engine.log().info(found.found);
  for (const std::string& line : found.missing) engine.log().error(line);
  r->renderer_ = gfx::Renderer::create(error, found);
  if (!r->renderer_) return nullptr;
  r->scene_ = std::make_unique<SceneRenderer>(*r->renderer_, engine.log());

  engine.setScreenSize({static_cast<float>(r->window_->pixelWidth()), static_cast<float>(r->window_->pixelHeight())});
  engine.setRenderer(r->scene_.get());
  if (mixer) {
    r->mixer_ = mixer.get();
    engine.setAudioBackend(std::move(mixer));
  }
  Log* log = &engine.log();
  engine.app().setOpener([log](const std::string& url) {
    std::string why;
    if (openUrl(url, why)) return true;
    log->error("could not open " + url + ": " + why);
    return false;
  });
  return r;
}

DesktopRunner::~DesktopRunner() {
  if (inFlight_ && window_) glDeleteSync(static_cast<GLsync>(inFlight_));
  if (scene_) engine_->setRenderer(nullptr);
  engine_->app().setOpener({});
}

void DesktopRunner::handle(const gfx::Event& e) {
  Input& in = engine_->input();
  woken_ = true;  // every event the window reports is someone at it
  switch (e.type) {
    case gfx::EventType::Quit: open_ = false; break;
    case gfx::EventType::Exposed: scene_->invalidate(); break;
    case gfx::EventType::Hidden: engine_->app().setMinimised(true); break;
    case gfx::EventType::Shown: engine_->app().setMinimised(false); break;
    case gfx::EventType::Resize:
      if (e.width > 0 && e.height > 0)
        engine_->setScreenSize({static_cast<float>(e.width), static_cast<float>(e.height)});
      break;
    // Only the main button (or a finger) is a pointer; a right click does nothing.
    case gfx::EventType::PointerDown:
      if (e.button == 1) in.pointerDown(e.pointer, {e.x, e.y});
      break;
    case gfx::EventType::PointerUp:
      if (e.button == 1) in.pointerUp(e.pointer, {e.x, e.y});
      break;
    case gfx::EventType::PointerMove: in.pointerMove(e.pointer, {e.x, e.y}); break;
    case gfx::EventType::KeyDown: {
      if (e.repeat) break;
      std::string k = engineKeyName(e.key);
      if (k == "f11") window_->toggleFullscreen();
      in.keyDown(k);
      break;
    }
    case gfx::EventType::KeyUp: in.keyUp(engineKeyName(e.key)); break;
  }
}

bool DesktopRunner::pumpEvents() {
  for (const gfx::Event& e : window_->pollEvents()) handle(e);
  // Full-screen switches and high-density moves change the drawable without always saying
  // so: the layout follows the drawable itself.
  Vec2 size{static_cast<float>(window_->pixelWidth()), static_cast<float>(window_->pixelHeight())};
  if (size.x > 0 && size.y > 0 && (size.x != engine_->screenSize().x || size.y != engine_->screenSize().y))
    engine_->setScreenSize(size);
  return open_;
}

void DesktopRunner::frame(float dt) {
  engine_->tick(std::clamp(dt, 0.f, kMaxFrameSeconds));
  lastSwapped_ = scene_->drewLastFrame();
  if (!lastSwapped_) {  // the picture on screen is still right
    noteStartUp();
    return;
  }
  window_->swap();
  // Without a display nothing paces the swaps: a software GL would queue frame after frame
  // (memory grows, input lags). Wait for the frame before this one, keeping one in flight.
  if (inFlight_) {
    glClientWaitSync(static_cast<GLsync>(inFlight_), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    glDeleteSync(static_cast<GLsync>(inFlight_));
  }
  inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  ++frames_;
  noteStartUp();
}

void DesktopRunner::noteStartUp() {
  auto fmt = [](double ms) { return std::to_string(static_cast<long long>(ms + 0.5)); };
  if (frames_ == 1 && firstFrameMs_ < 0) {
    firstFrameMs_ = msSinceProcessStart();
    engine_->log().info("start-up: first frame shown " + fmt(firstFrameMs_) + " ms after the process started");
  }
  if (soundsReadyMs_ < 0 && mixer_ && mixer_->clipsReady()) {
    soundsReadyMs_ = mixerOpenedMs_ + mixer_->clipGenerationMs();
    engine_->log().info("start-up: every sound ready " + fmt(soundsReadyMs_) + " ms after the process started");
  }
}

int DesktopRunner::run(ScriptRunner* script) {
  using Clock = std::chrono::steady_clock;
  FramePacer pacer(window_->vsyncAccepted(), window_->refreshRate());
  scene_->setSkipUnchanged(pace_);
  auto last = Clock::now();
  const auto began = last;
  const long long framesBefore = frames_;
  // How many frames a second were really shown: what pacing is for, logged as the loop ends.
  auto noteRate = [&] {
    double s = std::chrono::duration<double>(Clock::now() - began).count();
    long long n = frames_ - framesBefore;
    if (s > 0) engine_->log().info("frames: " + std::to_string(n) + " shown in " + std::to_string(s).substr(0, 5) +
                                   " s, " + std::to_string(static_cast<long long>(n / s + 0.5)) + " a second");
  };
  float dt = 1.f / 60.f;  // the first frame has no previous one to measure from
  std::uint64_t loads = engine_->sceneLoads();
  for (;;) {
    if (script) {
      script->advance();
      if (script->finished()) {
        noteRate();
        return script->exitCode();
      }
    }
    if (!pumpEvents()) {
      if (script) engine_->log().error("the window was closed before the script finished");
      noteRate();
      return script ? 1 : 0;
    }
    frame(dt);
    // Input and a new scene bring the full frame rate back.
    if (woken_ || engine_->sceneLoads() != loads) {
      pacer.wake(Clock::now());
      woken_ = false;
      loads = engine_->sceneLoads();
    }
    if (pace_) {
      bool wasSleeping = pacer.sleeping();
      std::this_thread::sleep_until(pacer.next(Clock::now(), lastSwapped_, engine_->restClock().resting()));
      if (pacer.sleeping() && !wasSleeping) engine_->log().info("frames: the swaps do not wait for the display; pacing to 60 a second");
    }
    auto now = Clock::now();
    dt = std::chrono::duration<float>(now - last).count();
    last = now;
  }
}

bool DesktopRunner::screenshot(const std::string& file, std::string& error) {
  // Draw what the screen shows into the back buffer again, then read it before any swap.
  if (frames_ == 0) scene_->render(*engine_);
  else scene_->redraw();
  return gfx::saveScreenshot(window_->pixelWidth(), window_->pixelHeight(), file, error);
}

}  // namespace kt::desktop
