// The game executable: parses the options, sets up the engine and runs the frame loop.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/game_scenes.h"
#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/core/script_runner.h"

namespace {

// Headless frames are a fixed 1/60 s, so scripted runs are repeatable.
constexpr float kHeadlessFrame = 1.f / 60.f;

int runHeadless(kt::Engine& engine, const kt::AppOptions& o, kt::ScriptRunner* script) {
  if (script) {
    // A script that never ends is stopped after an hour of game time.
    const long long limit = 60LL * 60 * 60;
    for (long long i = 0; i < limit; ++i) {
      script->advance();
      if (script->finished()) return script->exitCode();
      engine.tick(kHeadlessFrame);
    }
    std::cerr << "script did not finish within an hour of game time\n";
    return 1;
  }
  long long frames = static_cast<long long>(o.seconds / kHeadlessFrame + 0.5);
  for (long long i = 0; i < frames; ++i) engine.tick(kHeadlessFrame);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = kt::parseAppOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "kidstown: " << error << "\n" << kt::appUsage();
    return 2;
  }
  if (options->help) {
    std::cout << kt::appUsage();
    return 0;
  }
  if (!options->headless) {
    std::cerr << "kidstown: this build has no window yet; run it with --headless\n";
    return 2;
  }
  std::string scriptText;
  if (!options->script.empty()) {
    std::ifstream f(options->script);
    if (!f) {
      std::cerr << "kidstown: cannot read the script " << options->script << "\n";
      return 2;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    scriptText = ss.str();
  }

  kt::EngineOptions eo;
  eo.dataDir = options->dataDir;
  eo.seed = options->seed;
  auto engine = std::make_unique<kt::Engine>(eo);
  kt::registerGameScenes(*engine);
  std::string first = options->scene.empty() ? kt::kFirstScene : options->scene;
  if (!engine->loadSceneNow(first)) {
    std::cerr << "kidstown: no scene named " << first << "\n";
    return 2;
  }
  std::unique_ptr<kt::ScriptRunner> script;
  if (!options->script.empty()) {
    script = std::make_unique<kt::ScriptRunner>(*engine, scriptText, std::cout);
    if (!script->syntaxErrors().empty()) return script->exitCode();
  }
  return runHeadless(*engine, *options, script.get());
}
