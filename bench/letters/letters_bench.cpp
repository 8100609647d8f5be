// Spawning a letter template, as the tracing screen does on every load: once its pictures are
// made (the first spawn of each letter), and the first spawn with them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "letters/letter_templates.h"
#include "letters/ui_place.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace kt::letters {
namespace {

// Times how long a scene takes to spawn letter templates under a 600 by 600 UI parent. Each
// benchmark builds its own Stage, which holds an engine with an otherwise empty scene and the
// temporary directory that engine uses. Spawning is timed; removal runs with the clock paused, so
// letters do not pile up from one iteration to the next.
struct Stage {
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
  GameObject* parent = nullptr;
  Stage() {
    std::string templ = "/tmp/kt-letters-bench-XXXXXX";
    // mkdtemp overwrites the trailing X characters in place, so it needs a writable buffer rather
    // than a literal.
    dir = mkdtemp(templ.data());
    EngineOptions o;
    o.dataDir = dir;
    o.seed = 1;
    o.echoLog = false;
    engine = std::make_unique<Engine>(o);
    engine->registerScene("Empty", [](Scene&) {});
    engine->loadSceneNow("Empty");
    GameObject& canvas = engine->scene().create("Canvas");
    canvas.add<Canvas>();
    parent = &engine->scene().create("ShapeParent", &canvas);
    addUiRect(*parent, {0, 0}, {600, 600});
  }
  ~Stage() {
    // The engine was given this directory as its dataDir, so it is destroyed before the directory
    // is deleted.
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

std::vector<TemplateRef> allTemplates() {
  auto t = capitalLetterTemplates();
  for (auto& s : smallLetterTemplates()) t.push_back(s);
  return t;
}

void BM_SpawnLetterTemplate(benchmark::State& state) {
  Stage stage;
  auto templates = allTemplates();
  Scene& scene = stage.engine->scene();
  for (auto& t : templates) scene.removeNow(scene.spawn(*t, stage.parent));  // pictures made
  std::size_t i = 0;
  for (auto _ : state) {
    GameObject& letter = scene.spawn(*templates[i++ % templates.size()], stage.parent);
    benchmark::DoNotOptimize(&letter);
    state.PauseTiming();
    scene.removeNow(letter);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpawnLetterTemplate)->Unit(benchmark::kMicrosecond);

void BM_FirstSpawnWithPictures(benchmark::State& state) {
  Stage stage;
  Scene& scene = stage.engine->scene();
  std::size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Alternates small and capital: i = 0 and 1 give the first small and first capital letter, 2
    // and 3 the second of each. After 52 iterations the sequence starts over.
    TemplateRef t = letterTemplate(i % 2 ? capitalLetters()[i / 2 % 26] : smallLetters()[i / 2 % 26]);
    ++i;
    state.ResumeTiming();
    GameObject& letter = scene.spawn(*t, stage.parent);
    benchmark::DoNotOptimize(&letter);
    state.PauseTiming();
    scene.removeNow(letter);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstSpawnWithPictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt::letters
