// The town: loading its scene, one frame of logic and physics while the car drives, and a
// drawn frame while driving at 1280×720 in a real window (meant for two Mesa threads:
// LP_NUM_THREADS=2 xvfb-run -a town_bench). `town_bench --shots DIR` instead writes the
// town's screenshots (home start, driving, sports ground, play panel) at 4:3, 16:9 and 20:9.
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
#include "platform/core/engine.h"
#include "platform/desktop/desktop_runner.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/car_controller.h"
#include "shell/app_services.h"
#include "shell/keys.h"
#include "town/driving_game_controller.h"

namespace kt {
namespace {

using bench::kFrame;

using bench::makeGame;
using bench::tempDir;

// The drive to the sports ground, begun, with the gas held and a gentle steer.
DrivingGameController& startDriving(Engine& e) {
  DrivingGameController::sceneNum = 0;
  e.prefs().setInt(keys::kIsGoingToGround, 1);
  e.prefs().setInt(keys::kIsGoingToGameCentre, 0);
  e.loadSceneNow("DrivingGamePlay");
  e.tick(kFrame);
  auto& town = *DrivingGameController::instance();
  town.DriveCar();
  town.OK();
  auto* car = town.townCar->get<CarController>();
  car->gasHeld = true;
  for (int i = 0; i < 60; ++i) e.tick(kFrame);
  return town;
}

void BM_LoadTownScene(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir);
  for (auto _ : state) {
    e->loadSceneNow("DrivingGamePlay");
    e->tick(kFrame);
    benchmark::DoNotOptimize(e->scene().objectCount());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadTownScene)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_TownDrivingLogicAndPhysics(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir);
  auto& town = startDriving(*e);
  auto* car = town.townCar->get<CarController>();
  int f = 0;
  for (auto _ : state) {
    car->steer = 0;
    car->leftHeld = (f++ / 120) % 2 == 0;
    e->tick(kFrame);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TownDrivingLogicAndPhysics)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_TownDrivingFrame1280x720(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir);
  if (auto window = bench::benchWindow(*e, state)) {
    startDriving(*e);
    bench::timeFrames(state, [&] { window->frame(); });
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TownDrivingFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

// Along the main street from home with the gas held, the same path whatever the walls do:
// the frame to compare builds by.
void BM_TownMainStreetFrame1280x720(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir);
  if (auto window = bench::benchWindow(*e, state)) {
    auto& town = startDriving(*e);
    auto* car = town.townCar->get<CarController>();
    int f = 0;
    bench::timeFrames(state, [&] {
      // Back to the start of the street every 4 s, before the fork.
      if (f++ % 240 == 0) car->place({-46, 0.6f, 0}, Quat::axisAngle({0, 1, 0}, 90));
      window->frame();
    });
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TownMainStreetFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);
// Drawn frames of the 3D places a child stands in: the sports ground (the town reloaded as
// the arrival there) and the video centre.
void standingFrame(benchmark::State& state, bool ground) {
  auto dir = tempDir();
  auto e = makeGame(dir);
  if (auto window = bench::benchWindow(*e, state)) {
    DrivingGameController::isAlreadyInGround = ground;
    e->loadSceneNow(ground ? "DrivingGamePlay" : "VideoGameCentre");
    window->run(2.0);  // past the fade in
    bench::timeFrames(state, [&] { window->frame(); });
    DrivingGameController::isAlreadyInGround = false;
  }
  std::filesystem::remove_all(dir);
}
void BM_SportsGroundFrame1280x720(benchmark::State& state) { standingFrame(state, true); }
void BM_VideoCentreFrame1280x720(benchmark::State& state) { standingFrame(state, false); }
BENCHMARK(BM_SportsGroundFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_VideoCentreFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

// Screenshots for a look at the town as a child and a parent see it.
int shots(const std::string& out) {
  for (const bench::ScreenShape& sh : bench::kShotShapes) {
    auto dir = tempDir();
    auto e = makeGame(dir);
    bench::Window window(*e, sh.size());
    if (!window) return std::cerr << window.error << "\n", 2;
    auto run = [&](double s) { window.run(s); };
    auto shot = [&](const char* what) { window.shot(out + "/town_" + what + "_" + sh.name + ".png"); };
    DrivingGameController::sceneNum = 0;
    e->prefs().setInt(keys::kIsGoingToGround, 1);
    e->loadSceneNow("DrivingGamePlay");
    run(1.5);
    shot("home");
    auto& town = *DrivingGameController::instance();
    town.DriveCar();
    run(0.5);
    shot("instruction");
    town.OK();
    town.townCar->get<CarController>()->gasHeld = true;
    run(2.5);
    shot("driving");
    DrivingGameController::isAlreadyInGround = true;
    e->loadSceneNow("DrivingGamePlay");
    run(1.5);
    shot("ground");
    DrivingGameController::instance()->ActivatePlayPanel("KartDrive");
    run(0.5);
    shot("play");
    std::filesystem::remove_all(dir);
  }
  return 0;
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }
