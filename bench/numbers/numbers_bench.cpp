// The balloon game: building the expression lists for a target of 100, one frame of logic with
// 20 balloons on screen, and a drawn frame with 20 balloons at 1280×720 in a real window (meant
// for two Mesa threads: LP_NUM_THREADS=2 xvfb-run -a numbers_bench). `numbers_bench --shots
// DIR` instead writes the four games' screenshots at 4:3, 16:9 and 20:9.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "bench/game_bench.h"
#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "numbers/counting_balloons.h"
#include "numbers/counting_game_controller.h"
#include "numbers/counting_ui_controller.h"
#include "numbers/expression_lists.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_runner.h"
#include "platform/prefs/preference_store.h"
#include "shell/app_services.h"
#include "shell/keys.h"

namespace kt {
namespace {

using bench::kFrame;
using bench::makeGame;
using bench::tempDir;

// The counting scene with 20 balloons spread over the sky, clear of the basket, drifting up
// slowly enough to stay on screen for the run.
void twentyBalloons(Engine& e, int n = 20) {
  e.loadSceneNow("CountingGamePlay");
  e.tick(kFrame);
  auto* game = e.scene().findBehaviour<CountingGameController>();
  game->cancelInvoke();
  for (int k = 0; k < n; ++k) {
    game->GenerateBalloons();
    GameObject& b = *game->balloon.get();
    b.transform().setPosition({-4.8f + static_cast<float>(k % 5) * 1.5f, -4.5f + static_cast<float>(k / 5) * 1.8f, 0});
    b.get<BalloonFloat>()->speed = 0.1f;
    b.get<BalloonFloat>()->sway = 0;
  }
  e.tick(kFrame);
}

void BM_ExpressionLists100(benchmark::State& state) {
  ExpressionLists l;
  for (auto _ : state) {
    buildExpressionLists(l, 100);
    benchmark::DoNotOptimize(l.wrongSub1.data());
  }
}
BENCHMARK(BM_ExpressionLists100)->Unit(benchmark::kMicrosecond);

void BM_BalloonLogicFrame20(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir);
  twentyBalloons(*e);
  for (auto _ : state) e->tick(kFrame);
  state.counters["balloons"] = static_cast<double>(e->scene().findWithTag("correctBalloon").size() +
                                                   e->scene().findWithTag("wrongBalloon").size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BalloonLogicFrame20)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_BalloonDrawnFrame1280x720(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir);
  if (auto window = bench::benchWindow(*e, state)) {
    twentyBalloons(*e, static_cast<int>(state.range(0)));
    bench::timeFrames(state, [&] { window->frame(); });
  }
  std::filesystem::remove_all(dir);
}
// 20 balloons, and the bare scene for comparison.
BENCHMARK(BM_BalloonDrawnFrame1280x720)->Arg(20)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(300);

// Screenshots for a look at the four games as a child and a parent see them.
int shots(const std::string& out) {
  struct Game { const char* scene; const char* file; };
  for (const bench::ScreenShape& sh : bench::kShotShapes) {
    for (Game g : {Game{"CountingGamePlay", "counting"}, Game{"CountingGamePlay1", "number_balls"},
                   Game{"CountingGamePlay2", "letter_balloons"}, Game{"CountingGamePlay3", "letter_balls"}}) {
      auto dir = tempDir();
      auto e = makeGame(dir);
      bench::Window window(*e, sh.size());
      if (!window) return std::cerr << window.error << "\n", 2;
      auto shot = [&](const char* what) { window.shot(out + "/numbers_" + g.file + what + "_" + sh.name + ".png"); };
      e->loadSceneNow(g.scene);
      window.run(6);
      shot("");
      for (Behaviour* b : e->scene().behaviours())
        if (e->scene().belongsHere(b) && b->fields().findOp("LevelCompleted")) {
          b->callOperation("LevelCompleted");
          break;
        }
      window.run(1.5);
      shot("_done");
      std::filesystem::remove_all(dir);
    }
  }
  return 0;
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }
