// The football penalty at 1280×720 (meant for two Mesa threads: LP_NUM_THREADS=2 xvfb-run -a
// football_bench): one frame of logic and physics while balls are shot, a drawn frame, and the
// scene's load. `football_bench --shots DIR` writes the game at 4:3, 16:9 and 20:9 and one
// picture of each keeper motion and of the celebrating players.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "bench/game_bench.h"
#include "outdoor/football/football_game_controller.h"
#include "outdoor/football/football_keeper.h"
#include "platform/core/components.h"
#include "platform/core/game_object.h"
#include "shell/scene_names.h"

namespace kt {
namespace {

using bench::closeUp;
using bench::kFrame;

FootBallGameController& openGame(Engine& e) {
  e.loadSceneNow(scenes::kFootBallGamePlay);
  e.tick(kFrame);
  return *FootBallGameController::instance();
}

// A finger from the ball up towards the goal, `across` of the width sideways, over `frames`.
template <class Frame>
void swipe(Engine& e, float across, Frame&& frame, int frames = 15) {
  Vec2 size = e.screenSize();
  Vec2 from{size.x * 0.5f, size.y * 0.85f}, to{size.x * (0.5f + across), size.y * 0.42f};
  e.input().pointerDown(from);
  frame();
  for (int i = 1; i <= frames; ++i) {
    e.input().pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    frame();
  }
  e.input().pointerUp(to);
}

void BM_FootballLogicAndPhysics(benchmark::State& state) {
  bench::logicFrames(state, [](Engine& e) {
    openGame(e);
    // A shot every 5 s, to one side and then nearly straight.
    return [&e](int f) {
      if (f % 300 == 0) swipe(e, ((f + 1) / 300) % 2 ? 0.2f : -0.05f, [&] { e.tick(kFrame); });
    };
  });
}
BENCHMARK(BM_FootballLogicAndPhysics)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_FootballFrame1280x720(benchmark::State& state) {
  bench::drawnFrames(state, [](Engine& e) {
    openGame(e);
    return bench::noStep();
  });
}
BENCHMARK(BM_FootballFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_FootballSceneLoad(benchmark::State& state) {
  bench::sceneLoads(state, scenes::kFootBallGamePlay, [] { return FootBallGameController::instance(); });
}
BENCHMARK(BM_FootballSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(50);

int shots(const std::string& out) {
  int rc = bench::shotsAtEveryShape(out, "football_", [&](Engine* e, bench::Window& window, const auto& shot) {
    auto& game = openGame(*e);
    window.run(1.0);
    shot("start");
    game.OK();
    // To the left of the goal: the keeper dives left, the left camera follows.
    swipe(*e, -0.22f, [&] { window.frame(); });
    window.run(0.35);
    shot("dive_left");
    window.run(1.2);
    shot("after_left");
    window.run(4);
    swipe(*e, 0.0f, [&] { window.frame(); });
    window.run(0.9);
    shot("straight");
    window.run(3);
    shot("next_ball");
    game.Pause();
    window.run(0.3);
    shot("pause");
    game.Menu();
    window.run(0.3);
    shot("menu");
    game.Resume();
    game.HaveAGoal();
    window.run(1.3);
    shot("celebration");
    FootBallGameController::turns = 0;
    game.noOfGoals = 16;
    game.NextTry();
    window.run(1.0);
    shot("winner");
  });
  if (rc != 0) return rc;
  // The loser scene, and each keeper motion close up, at 16:9.
  auto dir = bench::tempDir();
  auto e = bench::makeGame(dir);
  bench::Window window(*e);
  if (!window) return std::cerr << window.error << "\n", 2;
  auto& game = openGame(*e);
  game.OK();
  window.run(0.5);
  FootBallGameController::turns = 0;
  game.noOfGoals = 9;
  game.NextTry();
  window.run(1.0);
  window.shot(out + "/football_loser_16x9.png");
  auto& again = openGame(*e);
  again.OK();
  window.run(0.5);
  auto* keeper = FootballKeeper::instance();
  auto motion = [&](const char* what, double after, auto set) {
    set();
    window.run(after);
    closeUp(*e, "Keeper", {0, 1.2f, 4.2f}, 0.8f);
    window.frame();
    window.shot(out + "/keeper_" + what + ".png");
  };
  motion("noDive", 0.6, [&] { keeper->NoDive(); });
  motion("moveLeft", 0.5, [&] { keeper->DiveLeft(); });
  motion("moveRight", 0.5, [&] { keeper->NoDive(); window.run(0.4); keeper->DiveRight(); });
  motion("catchBall", 0.5, [&] {
    keeper->NoDive();
    window.run(0.4);
    keeper->ControllAnim(false, false, false, true);
    keeper->gameObject().children().front()->setActive(true);
  });
  motion("ik_reach_left", 0.7, [&] {
    keeper->NoDive();
    window.run(0.4);
    keeper->DiveLeft();
    keeper->footballLeft->setActive(true);
  });
  again.players->setActive(true);
  window.run(0.6);
  closeUp(*e, "Players", {0, 1.0f, -3.6f}, 0.7f);
  window.frame();
  window.shot(out + "/players_celebrating.png");
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }
