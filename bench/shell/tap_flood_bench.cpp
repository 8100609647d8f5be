// The worst frame a tap flood can make: the main menu taking in a full input queue (every
// event arrived since the last frame, up to the bound) beside its buttons, headless. The
// target: well under a 60 Hz frame (16 ms), so a flood never stalls the screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "shell/app_services.h"
#include "shell/shell_scenes.h"

namespace kt {
namespace {

void BM_MainMenuFrameTakingAFullQueueOfTaps(benchmark::State& state) {
  std::string templ = "/tmp/kt-flood-XXXXXX";
  std::filesystem::path dir = mkdtemp(templ.data());
  {
    EngineOptions o;
    o.dataDir = dir;
    o.seed = 1;
    o.echoLog = false;
    Engine e(o);
    registerShellScenes(e);
    createAppServices(e);
    e.setScreenSize({1280, 720});
    e.loadSceneNow("MainMenu");
    for (int i = 0; i < 30; ++i) e.tick(1.f / 60);
    const Vec2 coins = e.find("Canvas/CoinsPanel")->get<RectTransform>()->screenRect().center();
    for (auto _ : state) {
      state.PauseTiming();
      for (std::size_t i = 0; i < Input::kMaxQueued / 2; ++i) {
        e.input().pointerDown(coins);
        e.input().pointerUp(coins);
      }
      state.ResumeTiming();
      e.tick(1.f / 60);
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainMenuFrameTakingAFullQueueOfTaps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt
