/*
 * Times PathFinder::find on a 200 x 200 grid in three situations: a winding maze, an open field
 * with one round obstacle, and a goal sealed behind walls. Each case builds its grid before the
 * timing loop and then repeats one search with fixed end points, so building is not measured.
 * lastExpanded is read after the loop and describes the final search, which stands for the others
 * because they had the same arguments.
 */
#include <benchmark/benchmark.h>

#include "platform/motion/path_finder.h"

namespace {

using namespace kt::motion;

// A 200 x 200 grid with staggered walls, so the search has to wind across most of it.
NavGrid mazeGrid() {
  auto g = NavGrid::create({0, 0}, {100, 100}, 0.5f);
  for (int i = 1; i < 10; ++i) {
    float x = static_cast<float>(i) * 10.f;
    if (i % 2) {  // gap near the top
      // Taking the second pair as half extents, the long wall covers y 0 to 90 and the short one
      // 98 to 100, which leaves 8 units open.
      g->blockBox({x, 45}, {0.3f, 45});
      g->blockBox({x, 99}, {0.3f, 1});
    } else {      // gap near the bottom
      g->blockBox({x, 55}, {0.3f, 45});
      g->blockBox({x, 1}, {0.3f, 1});
    }
  }
  return *g;
}

void BM_AStar200x200Maze(benchmark::State& state) {
  NavGrid g = mazeGrid();
  PathFinder pf;
  std::size_t points = 0;
  for (auto _ : state) {
    PathResult r = pf.find(g, {2, 2}, {98, 98});
    points = r.points.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["expanded"] = static_cast<double>(pf.lastExpanded());
  state.counters["corners"] = static_cast<double>(points);
}
BENCHMARK(BM_AStar200x200Maze)->Unit(benchmark::kMicrosecond);

void BM_AStar200x200Open(benchmark::State& state) {
  auto g = NavGrid::create({0, 0}, {100, 100}, 0.5f);
  g->blockCircle({50, 50}, 15.f);
  PathFinder pf;
  for (auto _ : state) benchmark::DoNotOptimize(pf.find(*g, {1, 1}, {99, 99}));
  state.counters["expanded"] = static_cast<double>(pf.lastExpanded());
}
BENCHMARK(BM_AStar200x200Open)->Unit(benchmark::kMicrosecond);

void BM_AStar200x200Unreachable(benchmark::State& state) {
  auto g = NavGrid::create({0, 0}, {100, 100}, 0.5f);
  // Walls at 85 and 95 close a square, and the cross at 90 splits it, so the goal (88, 88) lies in
  // a sealed quarter.
  g->blockBox({90, 90}, {5, 0.2f});
  g->blockBox({90, 90}, {0.2f, 5}, 0, 0);
  g->blockBox({95, 90}, {0.2f, 5}, 0, 0);
  g->blockBox({85, 90}, {0.2f, 5}, 0, 0);
  g->blockBox({90, 95}, {5, 0.2f}, 0, 0);
  g->blockBox({90, 85}, {5, 0.2f}, 0, 0);
  PathFinder pf;
  for (auto _ : state) benchmark::DoNotOptimize(pf.find(*g, {1, 1}, {88, 88}));
  state.counters["expanded"] = static_cast<double>(pf.lastExpanded());
}
BENCHMARK(BM_AStar200x200Unreachable)->Unit(benchmark::kMicrosecond);

}  // namespace
