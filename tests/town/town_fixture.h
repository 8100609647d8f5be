#pragma once
// The game's scenes (the town among them) on a fresh data directory, with the route state
// set as the screen before the town would leave it, and a small route-following driver that
// drives the town car through its one control value.
#include <gtest/gtest.h>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "platform/motion/motion_math.h"
#include "platform/motion/route_follower.h"
#include "platform/prefs/preference_store.h"
#include "platform/world/car_controller.h"
#include "shell/app_services.h"
#include "shell/keys.h"
#include "tests/platform/core/test_engine.h"
#include "town/driving_game_controller.h"
#include "town/town_map.h"

namespace kt::test {

struct Route {
  int sceneNum = 0;
  bool inGround = false;
  int toCentre = 0, toGround = 0;
};

struct TownGame {
  std::filesystem::path dir = freshDir();
  std::unique_ptr<Engine> e;
  TownGame() { restart(); }
  void restart() {
    e.reset();
    e = makeEngine(dir);
    e->setScreenSize({1280, 720});
    registerGameScenes(*e);
    createAppServices(*e, std::make_unique<NoAdNetwork>());
  }
  DrivingGameController& open(Route r) {
    DrivingGameController::sceneNum = r.sceneNum;
    DrivingGameController::isAlreadyInGround = r.inGround;
    e->prefs().setInt(keys::kIsGoingToGameCentre, r.toCentre);
    e->prefs().setInt(keys::kIsGoingToGround, r.toGround);
    e->loadSceneNow("DrivingGamePlay");
    e->tick(kFrame);
    return town();
  }
  DrivingGameController& town() {
    auto* t = DrivingGameController::instance();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  bool shown(const Handle<GameObject>& h) { return h.get() && h.get()->activeInHierarchy(); }
  void tap(const std::string& path) {
    GameObject* o = e->find(path);
    ASSERT_NE(o, nullptr) << path;
    test::tapUi(*e, *o);
  }
  // Drives the town car along `route` with the route follower until `done` or `seconds`.
  template <class Done>
  bool drive(std::vector<Vec3> route, double seconds, Done done) {
    motion::RouteFollowerSettings s;
    s.loop = false;
    s.cruiseSpeed = 7;
    s.cornerSpeed = 4;
    s.reachRadius = 3;
    motion::RouteFollower follower(std::move(route), s);
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      if (done()) return true;
      auto* t = DrivingGameController::instance();
      GameObject* car = t ? t->townCar.get() : nullptr;
      if (auto* cc = car ? car->get<CarController>() : nullptr; cc && car->activeInHierarchy()) {
        cc->driver = CarDriver::Script;
        motion::VehicleControl c = follower.update(
            {car->transform().position(), motion::yawOf(car->transform().forward()), cc->currentSpeed()});
        cc->throttle = c.throttle, cc->brake = c.brake, cc->steer = c.steer;
      }
      e->tick(kFrame);
    }
    return done();
  }
};

inline std::vector<Vec3> routeOf(int group, town::P2 end) {
  std::vector<Vec3> r;
  for (const town::P2& p : town::kCheckpoints[group]) r.push_back(town::at(p));
  r.push_back(town::at(end));
  return r;
}

}  // namespace kt::test
