// The shell's screens headless: one frame of game logic of an idle screen (clouds, breathing
// Play, the car, the children blinking, swaying and watching) while nobody touches anything,
// and the worst frame a tap flood can make. The budget of an idle screen is well under half a
// core: at 60 frames a second, far below 8 ms a frame for logic and drawing together; a flood
// frame stays well under one 60 Hz frame (16 ms), so mashing never stalls the screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "shell/app_services.h"
#include "shell/shell_scenes.h"

namespace kt {
namespace {

// Times `frame` on a shell scene, after `settle` seconds of it.
template <class Frame>
void onShellScene(benchmark::State& state, const char* scene, double settle, Frame frame) {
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
    for (auto _ : state) frame(e, state);
  }
  std::filesystem::remove_all(dir);
}

void idleFrame(benchmark::State& state, const char* scene, double settle) {
  onShellScene(state, scene, settle, [](Engine& e, benchmark::State&) { e.tick(1.f / 60); });
}

void BM_IdleFrameMainMenu(benchmark::State& state) { idleFrame(state, "MainMenu", 0.5); }
// After the question is up: the story is over and nothing is scheduled but the life.
void BM_IdleFrameRoomQuestion(benchmark::State& state) { idleFrame(state, "RoomScene", 6.6); }
BENCHMARK(BM_IdleFrameMainMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrameRoomQuestion)->Unit(benchmark::kMicrosecond);

// The main menu taking in a full input queue of taps beside its buttons in one frame.
void BM_MainMenuFrameTakingAFullQueueOfTaps(benchmark::State& state) {
  onShellScene(state, "MainMenu", 0.5, [](Engine& e, benchmark::State& s) {
    s.PauseTiming();
    const Vec2 coins = e.find("Canvas/CoinsPanel")->get<RectTransform>()->screenRect().center();
    for (std::size_t i = 0; i < Input::kMaxQueued / 2; ++i) {
      e.input().pointerDown(coins);
      e.input().pointerUp(coins);
    }
    s.ResumeTiming();
    e.tick(1.f / 60);
  });
}
BENCHMARK(BM_MainMenuFrameTakingAFullQueueOfTaps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt
