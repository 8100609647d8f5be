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
    float x = static_cast<float>(i % 20) * 18 - 170, z = static_cast<float>(i / 20) * 22 - 165;
    b.shapes = {Shape3::box({3, 2 + static_cast<float>(i % 3), 3})};
    b.pose.position = {x, 2, z};
    world.create(b);
  }
  for (int i = 0; i < 20; ++i) {
    BodyDesc z;
    z.shapes = {Shape3::box({3, 0.75f, 1})};
    z.pose.position = {static_cast<float>(i) * 6 - 60, 0.75f, 9};
    z.trigger = true;
    world.create(z);
  }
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
    t.position = z.position;
    tiles.push_back(world.create(t));
  }
  float phase = 0;
  for (auto _ : state) {
    phase += 0.05f;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      float s = static_cast<float>(i);
      world.setPosition(tiles[i], {static_cast<float>(i % 6) - 3 + 0.8f * std::sin(phase + s),
                                   static_cast<float>(i / 6) - 2.5f + 0.8f * std::cos(phase + s)});
    }
    world.step(kFixedStep);
    benchmark::DoNotOptimize(world.events().size());
  }
}
BENCHMARK(BM_BoardStep2D)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt::phys
