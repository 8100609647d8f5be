// Start-up: from nothing to the first frame of the splash screen, headless.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_scenes.h"
#include "platform/core/engine.h"
#include "shell/app_services.h"

namespace kt {
namespace {

void BM_StartToFirstSplashFrame(benchmark::State& state) {
  std::string templ = "/tmp/kt-start-XXXXXX";
  std::filesystem::path dir = mkdtemp(templ.data());
  for (auto _ : state) {
    EngineOptions o;
    o.dataDir = dir;
    o.seed = 1;
    o.echoLog = false;
    auto e = std::make_unique<Engine>(o);
    registerGameScenes(*e);
    createAppServices(*e);
    e->loadSceneNow(kFirstScene);
    e->tick(1.f / 60);
    benchmark::DoNotOptimize(e->scene().objectCount());
    state.PauseTiming();  // shutting down is not start-up
    e.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToFirstSplashFrame)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace kt
