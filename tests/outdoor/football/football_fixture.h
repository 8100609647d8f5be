#pragma once
// The football penalty on a fresh data directory, opened as the sports ground opens it, with
// swipes through the real pointer path.
#include <gtest/gtest.h>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "outdoor/football/football_game_controller.h"
#include "outdoor/football/football_keeper.h"
#include "outdoor/football/football_movement.h"
#include "platform/core/engine.h"
#include "platform/world/colliders3d.h"
#include "shell/app_services.h"
#include "shell/scene_names.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {

struct Football {
  std::filesystem::path dir = freshDir();
  std::unique_ptr<Engine> e;
  explicit Football(Vec2 screen = {1280, 720}, std::uint64_t seed = 1) {
    e = makeEngine(dir, seed);
    e->setScreenSize(screen);
    registerGameScenes(*e);
    createAppServices(*e, std::make_unique<NoAdNetwork>());
    e->loadSceneNow(scenes::kFootBallGamePlay);
    runSeconds(*e, 0.3);
    game().OK();
  }
  FootBallGameController& game() { return *FootBallGameController::instance(); }
  FootballKeeper& keeper() { return *FootballKeeper::instance(); }
  GameObject* ball() { return game().footBall.get(); }
  FootballMovement* movement() { return ball() ? ball()->get<FootballMovement>() : nullptr; }
  bool kinematic() { return ball() && ball()->get<Rigidbody>()->isKinematic; }
  bool animBool(const char* k) { return keeper().anim->getBool(k); }
  bool said(const std::string& line) {
    for (auto& l : e->audioRecord().said())
      if (l == line) return true;
    return false;
  }
  bool played(const std::string& clip) {
    for (auto& p : e->audioRecord().played())
      if (p.clip == clip) return true;
    return false;
  }
  // A finger from `from` to `to` (window pixels) moved a step a frame, up after `seconds`.
  void swipePixels(Vec2 from, Vec2 to, double seconds, float dt = kFrame) {
    int frames = std::max(1, static_cast<int>(seconds / dt + 0.5));
    e->input().pointerDown(from);
    e->tick(dt);
    for (int i = 1; i < frames; ++i) {
      e->input().pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      e->tick(dt);
    }
    e->input().pointerMove(to);
    e->input().pointerUp(to);
    e->tick(dt);
  }
  // The same in fractions of the window from its top left.
  void swipe(Vec2 from, Vec2 to, double seconds = 0.25, float dt = kFrame) {
    Vec2 s = e->screenSize();
    swipePixels({from.x * s.x, from.y * s.y}, {to.x * s.x, to.y * s.y}, seconds, dt);
  }
  // Runs until the current shot is over and the next ball waits (or the game ended).
  void untilNextBall(double limit = 12, float dt = kFrame) {
    std::string first = ball() ? ball()->name : "";
    for (int i = 0; i < static_cast<int>(limit / dt); ++i) {
      if (game().lvlCmpPanel->activeSelf()) return;
      if (ball() && ball()->name != first) return;
      e->tick(dt);
    }
  }
};

}  // namespace kt::test
