// Loading the indoor scenes, headless: from the load request to the end of their first frame
// (the hub reads the save file there). The target for the hub is 30 ms.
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

void loadScene(benchmark::State& state, const char* scene) {
  std::string templ = "/tmp/kt-town-bench-XXXXXX";
  std::filesystem::path dir = mkdtemp(templ.data());
  {
    EngineOptions o;
    o.dataDir = dir;
    o.seed = 1;
    o.echoLog = false;
    Engine e(o);
    registerGameScenes(e);
    createAppServices(e);
    e.loadSceneNow("RoomScene");
    for (auto _ : state) {
      e.loadSceneNow(scene);
      e.tick(1.f / 60);
      benchmark::DoNotOptimize(e.scene().objectCount());
      state.PauseTiming();  // leaving is not loading
      e.loadSceneNow("RoomScene");
      state.ResumeTiming();
    }
  }
  std::filesystem::remove_all(dir);
}

void BM_LoadGames2D(benchmark::State& state) { loadScene(state, "Games2D"); }
void BM_LoadVideoGameCentre(benchmark::State& state) { loadScene(state, "VideoGameCentre"); }
BENCHMARK(BM_LoadGames2D)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_LoadVideoGameCentre)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace kt
