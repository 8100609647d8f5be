// The idle life of the shell's screens: one frame of game logic (clouds, breathing Play, the
// car, the children blinking, swaying and watching) while nobody touches anything, headless.
// The budget of an idle screen is well under half a core: at 60 frames a second, far below
// 8 ms a frame for logic and drawing together.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "shell/app_services.h"
#include "shell/shell_scenes.h"

namespace kt {
namespace {

void idleFrame(benchmark::State& state, const char* scene, double settle) {
  std::string templ = "/tmp/kt-idle-XXXXXX";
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
    e.loadSceneNow(scene);
    for (int i = 0; i < static_cast<int>(settle * 60); ++i) e.tick(1.f / 60);
    for (auto _ : state) e.tick(1.f / 60);
  }
  std::filesystem::remove_all(dir);
}

void BM_IdleFrameMainMenu(benchmark::State& state) { idleFrame(state, "MainMenu", 0.5); }
// After the question is up: the story is over and nothing is scheduled but the life.
void BM_IdleFrameRoomQuestion(benchmark::State& state) { idleFrame(state, "RoomScene", 6.6); }
BENCHMARK(BM_IdleFrameMainMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrameRoomQuestion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt
