#pragma once
// What the game's screen benchmarks share: a whole game on a fresh data directory (every scene,
// the app services, no ads), and a main() that either runs the benchmarks or, given
// `--shots DIR`, writes the benchmark's screenshots instead.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "platform/core/engine.h"
#include "shell/app_services.h"

namespace kt::bench {

inline std::filesystem::path tempDir() {
  std::string templ = "/tmp/kt-bench-XXXXXX";
  return mkdtemp(templ.data());
}

inline std::unique_ptr<Engine> makeGame(const std::filesystem::path& dir, Vec2 screen = {1280, 720}) {
  EngineOptions o;
  o.dataDir = dir;
  o.seed = 1;
  o.echoLog = false;
  auto e = std::make_unique<Engine>(o);
  registerGameScenes(*e);
  createAppServices(*e, std::make_unique<NoAdNetwork>());
  e->setScreenSize(screen);
  return e;
}

inline int mainWithShots(int argc, char** argv, int (*shots)(const std::string& out)) {
  if (argc == 3 && std::strcmp(argv[1], "--shots") == 0) return shots(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace kt::bench
