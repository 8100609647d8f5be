// The running race: loading the scene, one frame of logic, physics, the computer runners and
// the standings while they run, a standings pass, and the drawn frame at 1280×720.
// `run_race_bench --shots DIR` writes the race at 4:3, 16:9 and 20:9 and its runners' motions.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/game_bench.h"
#include "outdoor/competitive_racer.h"
#include "outdoor/race_controller.h"
#include "outdoor/race_standings.h"
#include "platform/core/scene.h"
#include "platform/world/follow_camera_rig.h"
#include "town/own_character_controller.h"
#include "shell/scene_names.h"

namespace kt {
namespace {

using bench::kFrame;

// The race under way: OK pressed, the countdown over, the runners off.
RaceController& startRace(Engine& e) {
  e.loadSceneNow(scenes::kRunRace);
  e.tick(kFrame);
  RaceController& race = *RaceController::instance();
  race.OK();
  for (int i = 0; i < static_cast<int>((RaceController::kStartAfter + 1) * 60); ++i) e.tick(kFrame);
  return race;
}

void BM_RunRaceLoad(benchmark::State& state) {
  bench::sceneLoads(state, scenes::kRunRace, [] { return RaceController::instance(); });
}
BENCHMARK(BM_RunRaceLoad)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_RunRaceLogicFrame(benchmark::State& state) {
  auto dir = bench::tempDir();
  auto e = bench::makeGame(dir);
  startRace(*e);
  int frames = 0;
  for (auto _ : state) {
    e->tick(kFrame);
    // Start again before the finish so every frame is one of a race under way.
    if (++frames == 40 * 60) {
      state.PauseTiming();
      startRace(*e);
      frames = 0;
      state.ResumeTiming();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RunRaceLogicFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_RunRaceStandingsPass(benchmark::State& state) {
  auto dir = bench::tempDir();
  auto e = bench::makeGame(dir);
  RaceController& race = startRace(*e);
  RaceManager* manager = race.raceManager->get<RaceManager>();
  for (auto _ : state) manager->Standings();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RunRaceStandingsPass)->Unit(benchmark::kMicrosecond);

void BM_RunRaceFrame1280x720(benchmark::State& state) {
  auto dir = bench::tempDir();
  auto e = bench::makeGame(dir);
  auto window = bench::benchWindow(*e, state);
  if (!window) return;
  startRace(*e);
  window->run(1);
  bench::timeFrames(state, [&] { window->frame(); });
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RunRaceFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

// The race camera close by a runner, from `offset` in its own frame.
void closeUp(Engine& e, GameObject& o, Vec3 offset, float height = 0.6f) {
  GameObject* cam = e.scene().find("RaceCamera");
  if (!cam) return;
  cam->setActive(true);
  if (auto* rig = cam->get<FollowCameraRig>()) rig->setEnabled(false);
  Transform& t = o.transform();
  cam->transform().setPosition(t.position() + t.rotation().rotate(offset));
  cam->transform().lookAt(t.position() + Vec3{0, height, 0});
}

int shots(const std::string& out) {
  int rc = bench::shotsAtEveryShape(out, "run_", [&](Engine* e, bench::Window& window, const auto& shot) {
    e->loadSceneNow(scenes::kRunRace);
    window.run(1.0);
    shot("start");
    RaceController& race = *RaceController::instance();
    race.OK();
    window.run(2.3);
    shot("countdown");
    window.run(10);
    shot("racing");
    race.Pause();
    window.frame();
    shot("pause");
    race.Resume();
    race.myPlayer->get<OwnCharacterController>()->wayPointSum = 15;
    race.myPlayer->get<OwnCharacterController>()->onTriggerEnter(*race.endPoint.get());
    window.run(0.5);
    shot("winner_camera");
    window.run(2.5);
    shot("podium");
  });
  if (rc != 0) return rc;
  // One picture of each runner motion, close up, at 16:9.
  auto dir = bench::tempDir();
  auto e = bench::makeGame(dir);
  bench::Window window(*e);
  if (!window) return std::cerr << window.error << "\n", 2;
  RaceController& race = startRace(*e);
  window.run(3);
  GameObject& runner = *race.competitivePlayers->child(0);
  auto motion = [&](const char* what, Vec3 offset, float height = 0.6f) {
    closeUp(*e, runner, offset, height);
    window.frame();
    window.shot(out + "/motion_" + what + ".png");
  };
  motion("isRaceStarted", {2.4f, 0.9f, 0.6f});
  // Into the first hurdle: the leap.
  GameObject* jump = e->scene().find("Jumps/Jump0");
  runner.transform().setPosition(jump->transform().position());
  window.run(0.3);
  motion("Jump", {2.6f, 1.0f, 0.4f}, 0.9f);
  window.run(1.0);
  runner.get<CompetitiveRacer>()->onTriggerEnter(*race.endPoint.get());
  window.run(0.5);
  race.winnerCam->get<Camera>()->setEnabled(false);
  motion("isWinner", {0.4f, 1.0f, 2.8f}, 0.8f);
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }
