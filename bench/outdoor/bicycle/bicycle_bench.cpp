// The bicycle ride: loading the scene; a frame of logic and physics with the rider pedalling and
// steering along the path; the same drawn at 1280×720.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "bench/game_bench.h"
#include "outdoor/bicycle/bicycle_game_controller.h"
#include "outdoor/bicycle/keyboard_controls.h"
#include "platform/core/game_object.h"
#include "platform/motion/motion_math.h"
#include "shell/scene_names.h"

namespace kt {
namespace {

using bench::kFrame;

// The rider on the path: pedal held, bars toward the next waypoint ahead.
struct Rider {
  Engine& e;
  std::size_t mark = 0;
  void steer() {
    BicycleGameController* ride = BicycleGameController::instance();
    GameObject* marks = e.find("Park/Waypoints");
    if (!ride || !marks || marks->children().empty()) return;
    GameObject& bike = *ride->playerCycle.get();
    Vec3 at = bike.transform().position();
    auto flat = [](Vec3 v) { return std::hypot(v.x, v.z); };
    while (mark + 1 < marks->children().size() && flat(marks->child(mark)->transform().position() - at) < 5) ++mark;
    Vec3 to = marks->child(mark)->transform().position() - at;
    float turn = motion::wrapDeg(motion::yawOf(to) - motion::yawOf(bike.transform().forward()));
    ride->controls->velocity = true;
    ride->controls->steer = std::clamp(-turn / 20.f, -1.f, 1.f);
  }
};

void startRide(Engine& e) {
  e.loadSceneNow(scenes::kBicycleRiding);
  e.tick(kFrame);
  BicycleGameController::instance()->OK();
  e.tick(kFrame);
}

void BM_BicycleRidingLoad(benchmark::State& state) {
  bench::sceneLoads(state, scenes::kBicycleRiding, [] { return BicycleGameController::instance(); });
}
BENCHMARK(BM_BicycleRidingLoad)->Unit(benchmark::kMillisecond)->Iterations(50);

// The rider bot pedalling and steering along the checkpoints.
auto riding(Engine& e) {
  startRide(e);
  return [rider = Rider{e}](int) mutable { rider.steer(); };
}

void BM_BicycleRidingLogicAndPhysics(benchmark::State& state) { bench::logicFrames(state, riding); }
BENCHMARK(BM_BicycleRidingLogicAndPhysics)->Unit(benchmark::kMillisecond)->Iterations(1800);

void BM_BicycleRidingFrame1280x720(benchmark::State& state) { bench::drawnFrames(state, riding); }
BENCHMARK(BM_BicycleRidingFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(600);

// The ride as a child sees it: the start card, pedalling, a checkpoint passed, out of time, and
// the winner spot after the finish, and the level-complete card.
int shots(const std::string& out) {
  return bench::shotsAtEveryShape(out, "bicycle_", [&](Engine* e, bench::Window& window, const auto& shot) {
    e->loadSceneNow(scenes::kBicycleRiding);
    window.run(1);
    shot("start");
    BicycleGameController::instance()->OK();
    Rider rider{*e};
    for (int i = 0; i < 150; ++i) {
      rider.steer();
      window.frame();
    }
    shot("pedalling");
    BicycleGameController* ride = BicycleGameController::instance();
    while (ride->currrentNum < 2 && e->time().time < 60) {
      rider.steer();
      window.frame();
    }
    for (int i = 0; i < 20; ++i) {
      rider.steer();
      window.frame();
    }
    shot("checkpoint");
    while (!ride->isLevelCmp && e->time().time < 200) {
      rider.steer();
      window.frame();
    }
    window.run(3);
    shot("winner");
    window.run(2.5);
    shot("complete");
    // Out of time: standing still from the start.
    e->loadSceneNow(scenes::kBicycleRiding);
    window.run(0.5);
    BicycleGameController::instance()->OK();
    window.run(15);
    shot("timeup");
  });
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }
