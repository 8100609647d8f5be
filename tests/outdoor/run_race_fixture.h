#pragma once
// The running race loaded headless with every scene of the game and the app-wide services.
#include <gtest/gtest.h>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "outdoor/competitive_racer.h"
#include "outdoor/race_controller.h"
#include "outdoor/race_standings.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "shell/app_services.h"
#include "shell/scene_names.h"
#include "tests/platform/core/test_engine.h"
#include "town/own_character_controller.h"

namespace kt::test {

struct RunRace {
  std::unique_ptr<Engine> e = makeEngine();
  RaceController* race = nullptr;
  RunRace() {
    e->setScreenSize({1280, 720});
    registerGameScenes(*e);
    createAppServices(*e, std::make_unique<NoAdNetwork>());
    e->loadSceneNow(scenes::kRunRace);
    e->tick(kFrame);
    race = RaceController::instance();
  }
  GameObject& runner(int i) { return *race->competitivePlayers->child(static_cast<std::size_t>(i)); }
  CompetitiveRacer& racer(int i) { return *runner(i).get<CompetitiveRacer>(); }
  GameObject& child() { return *race->myPlayer.get(); }
  int coins() { return e->prefs().getInt("coins"); }
  // OK on the start panel, then until the race has started.
  void start() {
    race->OK();
    runSeconds(*e, RaceController::kStartAfter + 0.1);
  }
};

}  // namespace kt::test
