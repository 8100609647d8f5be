// The kart race: loading its scene, one standings pass over three karts among 80 waypoint
// zones, a frame's logic and physics with the computer karts and standings, and the drawn
// frame at 1280×720; and its screenshots.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/game_bench.h"
#include "outdoor/kart_game_controller.h"
#include "outdoor/race_standings.h"
#include "platform/core/game_object.h"
#include "platform/world/car_controller.h"
#include "shell/scene_names.h"

namespace kt {
namespace {

using bench::kFrame;

void BM_KartDriveLoad(benchmark::State& state) {
  auto dir = bench::tempDir();
  auto e = bench::makeGame(dir);
  for (auto _ : state) e->loadSceneNow(scenes::kKartDrive);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_KartDriveLoad)->Unit(benchmark::kMillisecond)->Iterations(40);

// Racing: the child's kart on the gas and steering now and then.
CarController& startRace(Engine& e) {
  e.loadSceneNow(scenes::kKartDrive);
  for (int i = 0; i < 6 * 60; ++i) e.tick(kFrame);
  auto* car = KartGameController::instance()->playerKart->get<CarController>();
  car->gasHeld = true;
  return *car;
}

void BM_KartStandingsPass(benchmark::State& state) {
  auto dir = bench::tempDir();
  auto e = bench::makeGame(dir);
  startRace(*e);
  RaceManager& m = *RaceManager::instance();
  for (auto _ : state) {
    m.Standings();
    benchmark::DoNotOptimize(m.carOrder.data());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_KartStandingsPass)->Unit(benchmark::kMicrosecond);

// The child's kart on the gas, steering left a quarter of the time.
auto racing(Engine& e) {
  CarController* car = &startRace(e);
  return [car](int f) { car->leftHeld = (f / 90) % 4 == 0; };
}

void BM_KartLogicAndPhysics(benchmark::State& state) { bench::logicFrames(state, racing); }
BENCHMARK(BM_KartLogicAndPhysics)->Unit(benchmark::kMillisecond)->Iterations(900);

void BM_KartFrame1280x720(benchmark::State& state) { bench::drawnFrames(state, racing); }
BENCHMARK(BM_KartFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

// The race as a child sees it: the countdown, racing, each panel, the podium and its result.
int shots(const std::string& out) {
  return bench::shotsAtEveryShape(out, "kart_", [&](Engine* e, bench::Window& window, const auto& shot) {
    e->loadSceneNow(scenes::kKartDrive);
    window.run(0.5);
    shot("waiting");
    window.run(1.2);
    shot("countdown");
    window.run(3.6);
    auto* race = KartGameController::instance();
    auto* car = race->playerKart->get<CarController>();
    car->gasHeld = true;
    window.run(3);
    shot("racing");
    race->Pause();
    window.run(0.3);
    shot("pause");
    race->Menu();
    window.run(0.3);
    shot("menu");
    race->Resume();
    race->ShowWrongWayPanel();
    window.run(0.3);
    shot("wrongway");
    race->wrongWayPanel->setActive(false);
    // The podium with one figure on each place: the child first, kart 0 second, kart 1 third.
    race->player2Text = 1;
    race->player0Text = 2;
    race->player1Text = 3;
    race->ShowWinner();
    window.run(0.8);
    shot("podium");
    window.run(1.2);
    shot("levelcomplete");
    race->levelCmpPanel->setActive(false);
    race->player2Text = 2;
    race->player0Text = 1;
    race->ShowWinner();
    window.run(2);
    shot("fail");
    race->failPanel->setActive(false);
    race->gameOverPanel->setActive(true);
    window.run(0.3);
    shot("gameover");
  });
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }
