// The game executable: parses the options, sets up the engine and runs the frame loop.
#include <iostream>
#include <memory>

#include "ads/ad_manager.h"
#include "app/game_scenes.h"
#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/core/script_runner.h"
#include "platform/desktop/desktop_runner.h"
#include "shell/app_services.h"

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
  std::string scriptText;
  if (!options->script.empty() && !kt::readScriptFile(options->script, scriptText, error)) {
    std::cerr << "kidstown: " << error << "\n";
    return 2;
  }

  kt::EngineOptions eo;
  eo.dataDir = options->dataDir;
  eo.seed = options->seed;
  auto engine = std::make_unique<kt::Engine>(eo);
  // The window comes before the scenes, so the first scene already plays through the mixer.
  // Headless runs touch nothing of SDL or GL.
  std::unique_ptr<kt::desktop::DesktopRunner> desktop;
  if (!options->headless) {
    kt::desktop::RunnerOptions ro;
    ro.fullscreen = options->fullscreen;
    ro.width = options->width;
    ro.height = options->height;
    desktop = kt::desktop::DesktopRunner::open(*engine, ro, error);
    if (!desktop) {
      std::cerr << "kidstown: cannot open the game window: " << error << "\n"
                << "  There seems to be no display here. To run without a window, use:\n"
                << "    kidstown --headless [--script FILE]\n"
                << "  To draw into a window that needs no display (screenshots work), use:\n"
                << "    SDL_VIDEODRIVER=offscreen kidstown [--script FILE]\n";
      return 2;
    }
  }
  if (!desktop) engine->setScreenSize({static_cast<float>(options->width), static_cast<float>(options->height)});
  kt::AdManager::noAdsOption = options->noAds;
  if (!kt::registerGameScenes(*engine, &error)) {
    std::cerr << "kidstown: " << error << "\n";
    return 2;
  }
  kt::createAppServices(*engine);
  std::string first = options->scene.empty() ? kt::kFirstScene : options->scene;
  if (!engine->loadSceneNow(first)) {
    std::cerr << "kidstown: no scene named " << first << "\n";
    return 2;
  }
  std::unique_ptr<kt::ScriptRunner> script;
  if (!options->script.empty()) {
    script = std::make_unique<kt::ScriptRunner>(*engine, scriptText, std::cout);
    if (!script->syntaxErrors().empty()) return script->exitCode();
    if (desktop) script->setScreenshotHook(desktop->screenshotHook());
  }
  if (desktop) return desktop->run(script.get());
  return runHeadless(*engine, *options, script.get());
}
