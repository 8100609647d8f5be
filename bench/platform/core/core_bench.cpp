// Frame-loop costs: per-frame behaviours, scheduled calls, building and loading scenes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/engine.h"

namespace kt {
namespace {

// Measures the engine's frame loop, its scheduled calls and its scene loading without opening a
// window. Spinner is the load: its update is the work done per frame, and its "Ping" operation is
// what the scheduled calls run by name. Each benchmark makes a fresh engine, registers a scene
// filled with Spinners and loads it before timing begins.
class Spinner : public Behaviour {
  KT_BEHAVIOUR(Spinner)
 public:
  float angle = 0;
  void update() override { angle += engine().time().deltaTime * 90.f; }
  void describe(Fields& f) override { f.op("Ping", [this] { angle += 1; }); }
};

std::unique_ptr<Engine> quietEngine() {
  EngineOptions o;
  std::string templ = "/tmp/kt-bench-XXXXXX";
  o.dataDir = mkdtemp(templ.data());
  o.seed = 1;
  o.echoLog = false;
  return std::make_unique<Engine>(o);
}

void buildSpinners(Scene& s, int n) {
  for (int i = 0; i < n; ++i) s.create("Spinner " + std::to_string(i)).add<Spinner>();
}

void BM_FrameWithPerFrameBehaviours(benchmark::State& state) {
  auto e = quietEngine();
  int n = static_cast<int>(state.range(0));
  e->registerScene("Bench", [n](Scene& s) { buildSpinners(s, n); });
  e->loadSceneNow("Bench");
  // One untimed tick keeps first-frame work out of the average.
  e->tick(1.f / 60);
  for (auto _ : state) e->tick(1.f / 60);
  // The library multiplies n by the iterations, divides by the elapsed time and inverts the
  // result, which leaves seconds per object per frame: 1000 objects in a 50 microsecond frame give
  // 50 ns.
  state.counters["us_per_object"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithPerFrameBehaviours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ScheduleAndRun100kCalls(benchmark::State& state) {
  auto e = quietEngine();
  e->registerScene("Bench", [](Scene& s) { buildSpinners(s, 1000); });
  e->loadSceneNow("Bench");
  std::vector<Spinner*> owners;
  // The unchecked cast needs every behaviour in the scene to be a Spinner; buildSpinners adds no
  // other kind.
  for (auto* b : e->scene().behaviours()) owners.push_back(static_cast<Spinner*>(b));
  for (auto _ : state) {
    // Gives each of the 1000 owners 100 calls with delays from 0 to 0.99 seconds. An owner's calls
    // share one delay, since 1000 is a multiple of 100: owner 7 gets 0.07 a hundred times.
    for (int i = 0; i < 100000; ++i) owners[static_cast<std::size_t>(i) % owners.size()]->invoke("Ping", static_cast<float>(i % 100) * 0.01f);
    // 61 ticks advance about 1.017 seconds, past the longest delay, so the calls come due before
    // the next iteration adds more.
    for (int f = 0; f < 61; ++f) e->tick(1.f / 60);
  }
}
BENCHMARK(BM_ScheduleAndRun100kCalls)->Unit(benchmark::kMillisecond);

// Cancelling one behaviour's calls while 100,000 of others are pending.
void BM_CancelAmongManyPending(benchmark::State& state) {
  auto e = quietEngine();
  e->registerScene("Bench", [](Scene& s) { buildSpinners(s, 1001); });
  e->loadSceneNow("Bench");
  std::vector<Spinner*> owners;
  for (auto* b : e->scene().behaviours()) owners.push_back(static_cast<Spinner*>(b));
  // Owners 1 to 1000 get 100 calls each, due in 100 seconds. No tick follows, so they stay
  // pending, and owner 0 has none of them.
  for (int i = 0; i < 100000; ++i) owners[1 + static_cast<std::size_t>(i) % 1000]->invoke("Ping", 100);
  for (auto _ : state) {
    owners[0]->invoke("Ping", 1);
    owners[0]->cancelInvoke();
  }
}
BENCHMARK(BM_CancelAmongManyPending)->Unit(benchmark::kNanosecond);

long residentKb() {
  std::ifstream f("/proc/self/status");
  std::string key;
  long v = 0;
  while (f >> key) {
    if (key == "VmRSS:") { f >> v; return v; }
    // Skips the rest of a line that is not wanted, so the next word read is a key again.
    std::getline(f, key);
  }
  return 0;
}

void BM_BuildAndLoad5000ObjectScene(benchmark::State& state) {
  auto e = quietEngine();
  e->registerScene("Big", [](Scene& s) {
    // 50 groups with 99 items each make 50 + 4950 = 5000 objects.
    for (int i = 0; i < 50; ++i) {
      auto& group = s.create("Group " + std::to_string(i));
      for (int j = 0; j < 99; ++j) s.create("Item", &group).add<Spinner>();
    }
  });
  e->registerScene("Empty", [](Scene&) {});
  e->loadSceneNow("Empty");
  // Measured on the first run only: later runs reuse the memory the first one freed.
  static double sceneMb = -1;
  if (sceneMb < 0) {
    long before = residentKb();
    e->loadSceneNow("Big");
    sceneMb = static_cast<double>(residentKb() - before) / 1024.0;
  }
  state.counters["scene_MB"] = sceneMb;
  for (auto _ : state) {
    e->loadSceneNow("Big");  // clears the previous copy, builds a new one
  }
  state.counters["objects"] = static_cast<double>(e->scene().objectCount());
}
BENCHMARK(BM_BuildAndLoad5000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt
