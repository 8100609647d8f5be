// Cost of one fixed step of a town-sized 3D world and of a 2D board with dragged tiles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/character.h"
#include "platform/physics/vehicle.h"
#include "platform/physics/world2d.h"
#include "platform/physics/world3d.h"

namespace kt::phys {
namespace {

// ~300 static boxes (houses, kerbs), 3 cars driving circles, 20 zones, 1 walking figure.
void BM_TownStep(benchmark::State& state) {
  World3D world;
  BodyDesc ground;
  ground.shapes = {Shape3::box({200, 0.5f, 200})};
  ground.pose.position = {0, -0.5f, 0};
  world.create(ground);
  for (int i = 0; i < 300; ++i) {
    BodyDesc b;
    // Integer division picks the row and the remainder the column, 20 boxes to a row. Box 47 is
    // column 7, row 2, so x = 126 - 170 = -44 and z = 44 - 165 = -121.
    float x = static_cast<float>(i % 20) * 18 - 170, z = static_cast<float>(i / 20) * 22 - 165;
    b.shapes = {Shape3::box({3, 2 + static_cast<float>(i % 3), 3})};
    b.pose.position = {x, 2, z};
    world.create(b);
  }
  for (int i = 0; i < 20; ++i) {
    BodyDesc z;
    z.shapes = {Shape3::box({3, 0.75f, 1})};
    // The zones form a row along z = 9, the same line the cars start on. Zone 8 is centred at x =
    // 48 - 60 = -12, exactly where car 0 is placed, so triggers are in play from the first step.
    z.pose.position = {static_cast<float>(i) * 6 - 60, 0.75f, 9};
    z.trigger = true;
    world.create(z);
  }
  // Declared after world, so the vehicles are destroyed before the world they were built on. The
  // pointers also keep each Vehicle at a fixed address while the vector grows.
  std::vector<std::unique_ptr<Vehicle>> cars;
  for (int i = 0; i < 3; ++i) {
    VehicleDesc d;
    d.pose.position = {static_cast<float>(i) * 12 - 12, 1, 9};
    cars.push_back(std::make_unique<Vehicle>(world, d));
    cars.back()->setControl({1, 0, 0.3f});
  }
  CharacterDesc cd;
  cd.feet = {0, 0, 20};
  Character walker(world, cd);
  walker.setWalkVelocity({1, 0, 0.5f});
  // These steps run untimed, so the start from rest is not part of the measurement.
  for (int i = 0; i < 100; ++i) world.step(kFixedStep);
  for (auto _ : state) {
    world.step(kFixedStep);
    benchmark::DoNotOptimize(world.events().size());
  }
}
BENCHMARK(BM_TownStep)->Unit(benchmark::kMicrosecond);

// 30 tiles dragged every frame over a board of 30 zones.
void BM_BoardStep2D(benchmark::State& state) {
  World2D world;
  std::vector<BodyId> tiles;
  for (int i = 0; i < 30; ++i) {
    Body2Desc z;
    z.colliders = {Collider2::box({0.4f, 0.4f}, true)};
    z.position = {static_cast<float>(i % 6) - 3, static_cast<float>(i / 6) - 2.5f};
    world.create(z);
    Body2Desc t;
    t.type = BodyType2::Moved;
    t.colliders = {Collider2::box({0.3f, 0.3f})};
    // Each tile starts centred on its own zone, and the loop below then carries it around that
    // point.
    t.position = z.position;
    tiles.push_back(world.create(t));
  }
  float phase = 0;
  for (auto _ : state) {
    phase += 0.05f;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      float s = static_cast<float>(i);
      // The tile circles its zone at radius 0.8 while zones are 1 apart. With half sizes 0.4 and
      // 0.3 they touch up to 0.7 on an axis, so a tile at full sideways reach has left its own
      // zone and overlaps the next one.
      world.setPosition(tiles[i], {static_cast<float>(i % 6) - 3 + 0.8f * std::sin(phase + s),
                                   static_cast<float>(i / 6) - 2.5f + 0.8f * std::cos(phase + s)});
    }
    world.step(kFixedStep);
    benchmark::DoNotOptimize(world.events().size());
  }
}
BENCHMARK(BM_BoardStep2D)->Unit(benchmark::kMicrosecond);

// 100 zones, circles and boxes, drifting every step over a field where they overlap each
// other, 4 solid static bodies and 2 dragged tiles; enter and exit events every step.
void BM_DriftingZones2D(benchmark::State& state) {
  World2D world;
  world.setGravity({0, 0});
  std::vector<BodyId> zones, tiles;
  std::vector<Vec2> homes;
  for (int i = 0; i < 100; ++i) {
    Body2Desc z;
    z.type = BodyType2::Moved;
    z.colliders = {i % 2 ? Collider2::box({0.4f, 0.3f}, true) : Collider2::circle(0.45f, true)};
    Vec2 home{static_cast<float>(i % 10) * 1.2f - 6, static_cast<float>(i / 10) * 0.9f - 4.5f};
    z.position = home;
    // Zones get the values 1 to 100 and the solid bodies 1000 to 1005, so the two ranges cannot
    // collide.
    z.user = static_cast<std::uint64_t>(i + 1);
    zones.push_back(world.create(z));
    homes.push_back(home);
  }
  for (int i = 0; i < 6; ++i) {
    Body2Desc b;
    // Bodies 0 to 3 stay put; 4 and 5 are moved by hand, and only those two go into tiles.
    b.type = i < 4 ? BodyType2::Static : BodyType2::Moved;
    b.colliders = {i % 2 ? Collider2::circle(0.5f) : Collider2::box({0.5f, 0.5f})};
    b.position = {static_cast<float>(i) * 2.f - 5, i % 2 ? 1.f : -1.f};
    b.user = static_cast<std::uint64_t>(1000 + i);
    BodyId id = world.create(b);
    if (i >= 4) tiles.push_back(id);
  }
  float phase = 0;
  std::size_t events = 0;
  // One full step shared by warm-up and timing. It must place every moving body before world.step,
  // because the events added afterwards are the result of those new positions.
  auto move = [&] {
    phase += 0.05f;
    for (std::size_t i = 0; i < zones.size(); ++i) {
      float s = static_cast<float>(i) * 0.7f;
      // Positions are computed from the stored home, not from the last position, so rounding
      // errors do not build up. The different rates for x and y bend the path away from a plain
      // circle.
      world.setPosition(zones[i], homes[i] + Vec2{0.9f * std::sin(phase + s), 0.9f * std::cos(phase * 1.3f + s)});
    }
    for (std::size_t i = 0; i < tiles.size(); ++i)
      world.setPosition(tiles[i], {4.f * std::sin(phase * 0.5f + static_cast<float>(i) * 3), 3.f * std::cos(phase * 0.4f)});
    world.step(kFixedStep);
    events += world.events().size();
  };
  for (int i = 0; i < 50; ++i) move();
  // Drops the events of the 50 warm-up steps. kAvgIterations later divides the total by the
  // iteration count, so only timed steps may be in it.
  events = 0;
  for (auto _ : state) move();
  state.counters["events_per_step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DriftingZones2D)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt::phys
