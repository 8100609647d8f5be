#pragma once
// The shell's scenes and app-wide services on a data directory, with a wall clock the test
// sets, restartable on the same directory (a second run of the game).
#include <memory>

#include "ads/no_ad_network.h"
#include "platform/core/engine.h"
#include "platform/core/wall_clock.h"
#include "platform/prefs/preference_store.h"
#include "shell/app_services.h"
#include "shell/keys.h"
#include "shell/play_watch.h"
#include "shell/shell_scenes.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {

// 2027-01-02 00:00 UTC, a day number the tests can count from.
inline constexpr std::int64_t kSomeMidnight = 1798848000;

struct ParentsGame {
  std::filesystem::path dir = freshDir();
  std::shared_ptr<SetWallClock> clock = std::make_shared<SetWallClock>(kSomeMidnight + 9 * 3600);
  std::function<void(Engine&)> registerScenes = [](Engine& engine) { registerShellScenes(engine); };
  std::unique_ptr<Engine> e;

  ~ParentsGame() {
    e.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void start(const char* scene = "MainMenu") {
    e.reset();
    e = makeEngine(dir);
    e->app().setWallClock(clock);
    registerScenes(*e);
    createAppServices(*e, std::make_unique<NoAdNetwork>());
    e->loadSceneNow(scene);
  }
  PlayWatch& watch() { return *PlayWatch::instance(); }
  // Game time in steps of a quarter second, the wall clock moving along.
  void play(double seconds) {
    const int steps = static_cast<int>(seconds * 4 + 0.5);
    for (int i = 0; i < steps; ++i) {
      e->tick(0.25f);
      if (i % 4 == 3) clock->advance(1);
    }
  }
  void setLimit(int minutes) { e->prefs().setInt(keys::kDailyMinutes, minutes); }
  std::string scene() const { return e->scene().name(); }
  void tap(const std::string& path) {
    GameObject* o = e->find(path);
    ASSERT_NE(o, nullptr) << path;
    tapUi(*e, *o);
  }
};

}  // namespace kt::test
