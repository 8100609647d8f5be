#pragma once
// The bicycle ride loaded headless with the game's scenes, and a rider bot that holds the
// pedal and steers for the shown checkpoint through the riding controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "outdoor/bicycle/bicycle_game_controller.h"
#include "outdoor/bicycle/keyboard_controls.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/motion/motion_math.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/bicycle_controller.h"
#include "shell/app_services.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {

struct Ride {
  std::unique_ptr<Engine> e = makeEngine();
  BicycleGameController* ride = nullptr;
  explicit Ride(Vec2 screen = {1280, 720}) {
    e->setScreenSize(screen);
    registerGameScenes(*e);
    createAppServices(*e, std::make_unique<NoAdNetwork>());
    load();
  }
  void load() {
    e->loadSceneNow("BicycleRiding");
    e->tick(kFrame);
    ride = BicycleGameController::instance();
  }
  keyboardControls& controls() { return *ride->controls.get(); }
  BikeControlHub& hub() { return *controls().outsideControls.get(); }
  GameObject& bike() { return *ride->playerCycle.get(); }
  int coins() { return e->prefs().getInt("coins"); }
  std::string text(const Handle<GameObject>& o) { return o->get<Text>()->text; }
  bool shown(const Handle<GameObject>& o) { return o->activeInHierarchy(); }
  void ok() { tapUi(*e, *e->find("Canvas/InstructionPanel/Card/OKButton")); }
  // Game time since OK, as the clock counts it.
  double clock() { return e->time().time - ride->startTime; }

  // One frame of the bot: pedal held, bars turned toward the next mark of the path ahead (the
  // path's waypoints, on which the checkpoints lie).
  std::size_t mark = 0;
  void steerFrame() {
    GameObject* marks = e->find("Park/Waypoints");
    Vec3 at = bike().transform().position();
    auto flat = [](Vec3 v) { return std::hypot(v.x, v.z); };
    while (mark + 1 < marks->children().size() && flat(marks->child(mark)->transform().position() - at) < 5) ++mark;
    Vec3 to = marks->child(mark)->transform().position() - at;
    float turn = motion::wrapDeg(motion::yawOf(to) - motion::yawOf(bike().transform().forward()));
    controls().velocity = true;
    controls().steer = std::clamp(-turn / 20.f, -1.f, 1.f);  // right turns lower the heading
    e->tick(kFrame);
  }
  // Rides until the finish or the end of the ride, or `limit` seconds of game time.
  void rideOut(double limit = 240) {
    const double until = e->time().time + limit;
    while (!ride->isLevelCmp && !ride->gameOver && e->time().time < until) steerFrame();
    controls().velocity = false;
    controls().steer = 0;
  }
};

}  // namespace kt::test
