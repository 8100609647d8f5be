#pragma once
// What the game's screen benchmarks share: a whole game on a fresh data directory (every scene,
// the app services, no ads), a real window on it, frames timed by their median, and a main()
// that either runs the benchmarks or, given `--shots DIR`, writes the benchmark's screenshots.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/desktop/desktop_runner.h"
#include "shell/app_services.h"

namespace kt::bench {

inline constexpr float kFrame = 1.f / 60;

// The screen shapes every screen is looked at in.
struct ScreenShape {
  const char* name;
  int w, h;
  Vec2 size() const { return {static_cast<float>(w), static_cast<float>(h)}; }
};
inline constexpr ScreenShape kShotShapes[] = {{"4x3", 960, 720}, {"16x9", 1280, 720}, {"20x9", 1600, 720}};

inline std::filesystem::path tempDir() {
  std::string templ = "/tmp/kt-bench-XXXXXX";
  return mkdtemp(templ.data());
}

inline std::unique_ptr<Engine> makeGame(const std::filesystem::path& dir, Vec2 screen = {1280, 720}) {
  EngineOptions o;
  o.dataDir = dir;
  o.seed = 1;
  o.echoLog = false;
  auto e = std::make_unique<Engine>(o);
  registerGameScenes(*e);
  createAppServices(*e, std::make_unique<NoAdNetwork>());
  e->setScreenSize(screen);
  return e;
}

// A real window on the game, flat out and silent.
struct Window {
  std::unique_ptr<desktop::DesktopRunner> runner;
  std::string error;
  explicit Window(Engine& e, Vec2 size = {1280, 720}) {
    desktop::RunnerOptions ro;
    ro.width = static_cast<int>(size.x), ro.height = static_cast<int>(size.y), ro.sound = false, ro.vsync = false;
    runner = desktop::DesktopRunner::open(e, ro, error);
  }
  explicit operator bool() const { return runner != nullptr; }
  void frame() {
    runner->pumpEvents();
    runner->frame(kFrame);
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame();
  }
  void shot(const std::string& file) {
    if (!runner->screenshot(file, error)) std::cerr << file << ": " << error << "\n";
  }
};

// The window for a frame benchmark, or the benchmark skipped with the reason.
inline std::unique_ptr<Window> benchWindow(Engine& e, benchmark::State& state, Vec2 size = {1280, 720}) {
  auto w = std::make_unique<Window>(e, size);
  if (*w) return w;
  state.SkipWithError(("no window: " + w->error).c_str());
  return nullptr;
}

// Runs `frame` once an iteration and reports the median frame as `median_ms` (the mean, which
// one stall of a shared machine can move, is Google Benchmark's own figure).
// Also `cpu_ms`: CPU time a frame over all the process's threads (the software rasteriser's
// too), steadier than wall time on a shared machine.
template <class Frame>
void timeFrames(benchmark::State& state, Frame&& frame) {
  std::vector<double> ms;
  auto cpu = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
            static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3);
  };
  double cpu0 = cpu();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  if (ms.empty()) return;
  state.counters["cpu_ms"] = (cpu() - cpu0) / static_cast<double>(ms.size());
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
}

// A frame's logic and physics, or a drawn frame, of a fresh game that `setUp(engine)` readies;
// it returns the step run before each frame, `step(frame number)` (a bot at the controls).
template <class SetUp>
void logicFrames(benchmark::State& state, SetUp&& setUp) {
  auto dir = tempDir();
  {
    auto e = makeGame(dir);
    auto step = setUp(*e);
    int f = 0;
    for (auto _ : state) {
      step(f++);
      e->tick(kFrame);
    }
  }
  std::filesystem::remove_all(dir);
}
template <class SetUp>
void drawnFrames(benchmark::State& state, SetUp&& setUp) {
  auto dir = tempDir();
  {
    auto e = makeGame(dir);
    if (auto window = benchWindow(*e, state)) {
      auto step = setUp(*e);
      int f = 0;
      timeFrames(state, [&] {
        step(f++);
        window->frame();
      });
    }
  }
  std::filesystem::remove_all(dir);
}
inline auto noStep() {
  return [](int) {};
}
// Loading a scene again and again; `built()` reads what the load made, so it is not optimised away.
template <class Built>
void sceneLoads(benchmark::State& state, const char* scene, Built&& built) {
  auto dir = tempDir();
  {
    auto e = makeGame(dir);
    for (auto _ : state) {
      e->loadSceneNow(scene);
      benchmark::DoNotOptimize(built());
    }
  }
  std::filesystem::remove_all(dir);
}

// Pictures of a screen at each of the three shapes, a fresh game and window for each:
// `take(engine, window, shot)` makes them, `shot("what")` writing OUT/PREFIX_what_SHAPE.png.
// 2 when no window opens, else 0.
template <class Take>
int shotsAtEveryShape(const std::string& out, const std::string& prefix, Take&& take) {
  for (const ScreenShape& sh : kShotShapes) {
    auto dir = tempDir();
    {
      auto e = makeGame(dir, sh.size());
      Window window(*e, sh.size());
      if (!window) return std::cerr << window.error << "\n", 2;
      auto shot = [&](const std::string& what) { window.shot(out + "/" + prefix + what + "_" + sh.name + ".png"); };
      take(e.get(), window, shot);
    }
    std::filesystem::remove_all(dir);
  }
  return 0;
}

// The main camera close by a scene object, from `offset` in the object's own frame, looking at
// its middle `height` above its root: for pictures of one figure's motion.
inline void closeUp(Engine& e, const char* path, Vec3 offset, float height = 0.6f) {
  GameObject* o = e.scene().find(path);
  GameObject* cam = e.scene().find("Main Camera");
  if (!o || !cam) return;
  Transform& t = o->transform();
  cam->transform().setPosition(t.position() + t.rotation().rotate(offset));
  cam->transform().lookAt(t.position() + Vec3{0, height, 0});
}

inline int mainWithShots(int argc, char** argv, int (*shots)(const std::string& out)) {
  if (argc == 3 && std::strcmp(argv[1], "--shots") == 0) return shots(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace kt::bench
