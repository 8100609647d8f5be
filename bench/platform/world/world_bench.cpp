// The two performance targets, through the engine components: a town frame holding one
// physics step, and a 2D screen frame with dragged tiles and point hit tests.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/world/ai_car_controller.h"
#include "platform/world/car_controller.h"
#include "platform/world/colliders2d.h"
#include "platform/world/colliders3d.h"
#include "platform/world/physics2d.h"
#include "platform/world/physics3d.h"
#include "platform/world/third_person.h"

namespace kt {
namespace {

// Gives each benchmark its own engine with a new data folder. The fixed seed and silent log keep
// the setup the same from run to run.
std::unique_ptr<Engine> makeEngine() {
  std::string templ = (std::filesystem::temp_directory_path() / "kt-bench-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so templ names the real folder only after this
  // call. Without a folder there is nothing to run on, hence the abort.
  if (!mkdtemp(templ.data())) std::abort();
  EngineOptions o;
  o.dataDir = templ;
  o.seed = 1;
  o.echoLog = false;
  return std::make_unique<Engine>(o);
}

void buildTown(Scene& s) {
  GameObject& g = s.create("Ground");
  g.transform().setPosition({0, -0.5f, 0});
  g.add<BoxCollider>().size = {400, 1, 400};
  // 200 houses in the blocks inside the ring road.
  for (int i = 0; i < 200; ++i) {
    GameObject& h = s.create("House" + std::to_string(i));
    // Ten rows of 20. House 45 is column 5, row 2, so x = -45 + 23.5 = -21.5 and z = -45 + 20 =
    // -25.
    h.transform().setPosition({-45.f + static_cast<float>(i % 20) * 4.7f, 1.5f, -45.f + static_cast<float>(i / 20) * 10.f});
    h.add<BoxCollider>().size = {3, 3, 3};
  }
  // 50 zones along the ring road.
  for (int i = 0; i < 50; ++i) {
    // Spreads the zones evenly over a circle of radius 70; zone 25 gets half a turn and lands at
    // about (-70, 0.75, 0). The boxes are not rotated to follow the ring.
    float a = static_cast<float>(i) / 50.f * 2 * kPi;
    GameObject& z = s.create("Zone" + std::to_string(i));
    z.tag = "Stop";
    z.transform().setPosition({std::cos(a) * 70, 0.75f, std::sin(a) * 70});
    auto& c = z.add<BoxCollider>();
    c.size = {6, 1.5f, 3};
    c.isTrigger = true;
  }
  std::vector<Vec3> ring;
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) / 12.f * 2 * kPi;
    ring.push_back({std::cos(a) * 70, 0, std::sin(a) * 70});
  }
  for (int i = 0; i < 3; ++i) {
    GameObject& car = s.create("Car" + std::to_string(i));
    // Cars start four ring points apart, which is a third of the circle.
    car.transform().setPosition({ring[static_cast<std::size_t>(i * 4)].x, 0.6f, ring[static_cast<std::size_t>(i * 4)].z});
    car.add<CarController>();
    auto& ai = car.add<AiCarController>();
    // Rotates the ring so that each route begins where its car stands. Car 1 gets points 4 to 11
    // followed by 0 to 3; car 0 gets the ring unchanged, as the second part is empty.
    std::vector<Vec3> route(ring.begin() + i * 4, ring.end());
    route.insert(route.end(), ring.begin(), ring.begin() + i * 4);
    ai.setRoute(route);
  }
  GameObject& child = s.create("Child");
  child.transform().setPosition({0, 0, 60});
  child.add<ThirdPersonCharacter>();
}

// One frame of 1/50 s runs exactly one fixed step.
void BM_TownFrameWithOnePhysicsStep(benchmark::State& state) {
  auto e = makeEngine();
  e->registerScene("Town", buildTown);
  e->loadSceneNow("Town");
  // No keyUp follows, so the key stays down through the warm-up and all timed frames.
  e->input().keyDown("right");
  // 100 frames of 1/50 s let two simulated seconds pass before timing starts.
  for (int i = 0; i < 100; ++i) e->tick(1.f / 50.f);
  for (auto _ : state) e->tick(1.f / 50.f);
  Physics3D* p = e->scene().system<Physics3D>();
  state.counters["bodies"] = static_cast<double>(p->world().bodyCount());
}
BENCHMARK(BM_TownFrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_TownPhysicsStepOnly(benchmark::State& state) {
  auto e = makeEngine();
  e->registerScene("Town", buildTown);
  e->loadSceneNow("Town");
  for (int i = 0; i < 100; ++i) e->tick(1.f / 50.f);
  Physics3D* p = e->scene().system<Physics3D>();
  // Calls the physics system directly instead of Engine::tick, so the rest of the frame is left
  // out of the time. The scene is the same as above, but no key is held.
  for (auto _ : state) p->fixedStep(1.f / 50.f);
}
BENCHMARK(BM_TownPhysicsStepOnly)->Unit(benchmark::kMicrosecond);

// The pointers refer to objects owned by the engine's scene, so they are usable only while that
// scene is loaded.
struct Screen2D {
  std::unique_ptr<Engine> engine = makeEngine();
  std::vector<GameObject*> moving;
};

void BM_Screen2DFrame(benchmark::State& state) {
  Screen2D s;
  // The builder captures s by reference and runs inside loadSceneNow, so moving is empty until
  // that call. s owns the engine and therefore outlives the stored callback.
  s.engine->registerScene("Board", [&](Scene& sc) {
    GameObject& cam = sc.create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 0, -10});
    auto& c = cam.add<Camera>();
    c.orthographic = true;
    for (int i = 0; i < 300; ++i) {
      GameObject& o = sc.create("Piece" + std::to_string(i));
      o.transform().setPosition({-8.f + static_cast<float>(i % 20) * 0.8f, -4.f + static_cast<float>(i / 20) * 0.55f, 0});
      // Gives 100 pieces of each of the three shapes.
      if (i % 3 == 0) {
        o.add<CircleCollider2D>().radius = 0.25f;
      } else if (i % 3 == 1) {
        o.add<BoxCollider2D>().size = {0.5f, 0.4f};
      } else {
        o.add<PolygonCollider2D>().points = {{-0.25f, -0.2f}, {0.25f, -0.2f}, {0.f, 0.25f}};
      }
      // Looks the collider up by its base type, so the shape chosen above does not matter.
      // Remainders 5 and 0 never meet, so no piece is both a drop zone and a moving tile.
      if (i % 10 == 5) o.get<Collider2D>()->isTrigger = true;  // 30 drop zones
      if (i % 10 == 0) s.moving.push_back(&o);                  // 30 dragged or moving tiles
    }
  });
  s.engine->loadSceneNow("Board");
  // One untimed frame keeps first-frame work out of the measurement.
  s.engine->tick(1.f / 50.f);
  Physics2D* p = s.engine->scene().system<Physics2D>();
  long frame = 0;
  for (auto _ : state) {
    ++frame;
    for (std::size_t i = 0; i < s.moving.size(); ++i) {
      Vec3 at = s.moving[i]->transform().position();
      // The offset is added to the current position, so it accumulates. Steps of at most 0.05 at
      // 0.1 radians per frame sum to a swing about 1 unit wide, and a tile does not wander off.
      float dx = 0.05f * std::sin(static_cast<float>(frame) * 0.1f + static_cast<float>(i));
      s.moving[i]->transform().setPosition({at.x + dx, at.y, 0});
    }
    s.engine->tick(1.f / 50.f);
    // Probes four points along y = 0.3, at x = -6, -3, 0 and 3.
    for (int k = 0; k < 4; ++k) benchmark::DoNotOptimize(p->hitTest({-6.f + static_cast<float>(k) * 3.f, 0.3f}));
    benchmark::DoNotOptimize(s.engine->hitTest({640, 360}));
  }
}
BENCHMARK(BM_Screen2DFrame)->Unit(benchmark::kMicrosecond);

// Moves its object on a small loop every fixed step.
class Drifter : public Behaviour {
  KT_BEHAVIOUR(Drifter)
 public:
  // Centre of the loop. The scene builder sets it after adding the component, before the first
  // fixed step uses it.
  Vec2 home;
  float phase = 0;
  void fixedUpdate() override {
    // One x cycle takes about 126 steps. With y running 1.3 times as fast, the whole path closes
    // after ten of them, about 1257 steps.
    phase += 0.05f;
    transform().setPosition({home.x + 0.9f * std::sin(phase), home.y + 0.9f * std::cos(phase * 1.3f), 0});
  }
};

// Counts the trigger callbacks its own object receives. The totals are never reset, so a caller
// interested in a span must take the difference.
class OverlapCounter : public Behaviour {
  KT_BEHAVIOUR(OverlapCounter)
 public:
  long enters = 0, exits = 0;
  void onTriggerEnter(GameObject&) override { ++enters; }
  void onTriggerExit(GameObject&) override { ++exits; }
};

// 100 drifting zones (circles and boxes) overlapping each other and 6 solid objects, two of
// them dragged; one frame of 1/50 s is one fixed step.
void BM_DriftingZonesScreen2D(benchmark::State& state) {
  auto e = makeEngine();
  // Filled by the scene builder with components that the scene owns, so it can be read only after
  // loadSceneNow and while the scene stays loaded.
  std::vector<OverlapCounter*> counters;
  e->registerScene("Zones", [&](Scene& sc) {
    for (int i = 0; i < 100; ++i) {
      GameObject& z = sc.create("Zone" + std::to_string(i));
      // Homes are 1.2 apart in x and 0.9 in y, and each zone drifts up to 0.9 either way, so
      // neighbours keep crossing.
      Vec2 home{static_cast<float>(i % 10) * 1.2f - 6, static_cast<float>(i / 10) * 0.9f - 4.5f};
      z.transform().setPosition({home.x, home.y, 0});
      Collider2D* c = nullptr;
      if (i % 2) {
        auto& b = z.add<BoxCollider2D>();
        b.size = {0.8f, 0.6f};
        c = &b;
      } else {
        auto& r = z.add<CircleCollider2D>();
        r.radius = 0.45f;
        c = &r;
      }
      c->isTrigger = true;
      auto& d = z.add<Drifter>();
      d.home = home;
      // Offsets of 0.7 radians keep the zones from moving in step, which would preserve their
      // distances and give few events.
      d.phase = static_cast<float>(i) * 0.7f;
      counters.push_back(&z.add<OverlapCounter>());
    }
    for (int i = 0; i < 6; ++i) {
      GameObject& b = sc.create("Solid" + std::to_string(i));
      b.transform().setPosition({static_cast<float>(i) * 2.f - 5, i % 2 ? 1.f : -1.f, 0});
      if (i % 2) b.add<CircleCollider2D>().radius = 0.5f;
      else b.add<BoxCollider2D>().size = {1, 1};
      if (i >= 4) {
        auto& d = b.add<Drifter>();
        // Solids 4 and 5 drift around (3, 0) and (5, 0). Their first fixed step replaces the
        // starting y of -1 or 1, since Drifter works from home alone.
        d.home = {static_cast<float>(i) * 2.f - 5, 0};
      }
    }
  });
  e->loadSceneNow("Zones");
  for (int i = 0; i < 50; ++i) e->tick(1.f / 50.f);
  // Taken after the warm-up, so that its events can be subtracted from the final sum.
  long before = 0;
  for (auto* c : counters) before += c->enters + c->exits;
  for (auto _ : state) e->tick(1.f / 50.f);
  long after = 0;
  for (auto* c : counters) after += c->enters + c->exits;
  // Divides the events of the timed frames by the number of iterations; as each frame is one fixed
  // step, this is a value per step.
  state.counters["events_per_step"] = benchmark::Counter(static_cast<double>(after - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DriftingZonesScreen2D)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt
