// The kit: building a course of 80 zones with its road, walls and routes; one standings pass;
// the test track's logic and physics a frame, and its drawn frame at 1280×720.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "bench/game_bench.h"
#include "kit/course_build.h"
#include "kit/kit_scenes.h"
#include "kit/race_core.h"
#include "kit/test_track.h"
#include "platform/core/scene.h"
#include "platform/physics/world3d.h"
#include "platform/world/car_controller.h"

namespace kt {
namespace {

using bench::kFrame;

// A long closed course: 24 points on a wobbly ring of 600 m.
std::vector<kit::CoursePoint> ringLine() {
  std::vector<kit::CoursePoint> line;
  for (int i = 0; i < 24; ++i) {
    float a = static_cast<float>(i) / 24 * 6.2831853f;
    float r = 95 + 12 * std::sin(3 * a);
    line.push_back({r * std::cos(a), r * std::sin(a), 10});
  }
  return line;
}

void BM_BuildCourse80Zones(benchmark::State& state) {
  auto dir = bench::tempDir();
  auto e = bench::makeGame(dir);
  std::vector<kit::CoursePoint> line = ringLine();
  kit::CourseTable table{.line = line, .closed = true, .checkpoints = 30, .waypoints = 50};
  for (auto _ : state) {
    state.PauseTiming();
    {
      Scene s(*e, "Bench");
      phys::World3D world;
      state.ResumeTiming();
      kit::Course course(table);
      kit::BuiltCourse built = kit::buildCourse(s, course);
      // The walls' collider as the physics world makes it, and a route per lane.
      phys::BodyDesc walls;
      walls.shapes.push_back(phys::Shape3::triangles(built.wallMesh));
      benchmark::DoNotOptimize(world.create(walls));
      for (float lane : {-2.f, 0.f, 2.f}) benchmark::DoNotOptimize(course.route(lane).size());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildCourse80Zones)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_StandingsPassThreeParticipants(benchmark::State& state) {
  std::array<float, 3> progress{1200.5f, 980.f, 1200.5f};
  std::array<int, 3> places{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(progress.data());
    kit::standings(progress, places);
    benchmark::DoNotOptimize(places.data());
    progress[1] += 0.25f;
  }
}
BENCHMARK(BM_StandingsPassThreeParticipants)->Unit(benchmark::kMicrosecond);

// The test track racing, the child's kart on the gas and steering now and then.
CarController& startRace(Engine& e) {
  e.loadSceneNow(scenes::kTestTrack);
  for (int i = 0; i < 5 * 60; ++i) e.tick(kFrame);
  auto* car = e.find("PlayerKart")->get<CarController>();
  car->gasHeld = true;
  return *car;
}

// The player's kart on the gas, steering left a third of the time.
auto racing(Engine& e) {
  CarController* car = &startRace(e);
  return [car](int f) { car->leftHeld = (f / 90) % 3 == 0; };
}

void BM_TestTrackLogicAndPhysics(benchmark::State& state) { bench::logicFrames(state, racing); }
BENCHMARK(BM_TestTrackLogicAndPhysics)->Unit(benchmark::kMillisecond)->Iterations(900);

void BM_TestTrackFrame1280x720(benchmark::State& state) { bench::drawnFrames(state, racing); }
BENCHMARK(BM_TestTrackFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

// The test track as a child sees it: the countdown, the race, the result.
int shots(const std::string& out) {
  return bench::shotsAtEveryShape(out, "track_", [&](Engine* e, bench::Window& window, const auto& shot) {
    e->loadSceneNow(scenes::kTestTrack);
    window.run(1.5);
    shot("countdown");
    window.run(3);
    auto* car = e->find("PlayerKart")->get<CarController>();
    car->gasHeld = true;
    window.run(4);
    shot("racing");
    for (Behaviour* b : e->scene().behaviours())
      if (auto* t = dynamic_cast<kit::TestTrackController*>(b)) t->laps = 0;
    window.run(1);
    shot("result");
  });
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }
