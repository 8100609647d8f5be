// The end of an outdoor game goes into the activity file, and the parents' page shows the
// games played and won.
#include <gtest/gtest.h>

#include "app/game_scenes.h"
#include "outdoor/bicycle/bicycle_game_controller.h"
#include "outdoor/football/football_game_controller.h"
#include "platform/core/ui.h"
#include "tests/shell/parents_fixture.h"

namespace kt {
namespace {

template <class T>
T& controller(Engine& e, const char* name) {
  auto* c = dynamic_cast<T*>(e.findByClass(name));
  EXPECT_NE(c, nullptr) << name;
  return *c;
}

TEST(OutdoorActivity, TheParentsPageCountsTheOutdoorGamesPlayedAndWon) {
  test::ParentsGame g;
  g.registerScenes = [](Engine& engine) { registerGameScenes(engine); };
  g.start("MainMenu");
  // Two rides to the finish; the second finish of a ride counts nothing more.
  for (int ride = 0; ride < 2; ++ride) {
    g.e->loadSceneNow("BicycleRiding");
    g.play(1);
    auto& bike = controller<BicycleGameController>(*g.e, "BicycleGameController");
    bike.LevelComplteted();
    bike.LevelComplteted();
    g.play(1);
  }
  // A football game whose shots are all used without a goal: played, not won.
  g.e->loadSceneNow("FootBallGamePlay");
  g.play(1);
  FootBallGameController::turns = 0;
  controller<FootBallGameController>(*g.e, "FootBallGameController").NextTry();
  g.play(1);

  g.e->loadSceneNow("ParentsPage");
  g.play(0.5);
  GameObject* line = g.e->find("Canvas/ProgressCard/OutdoorTxt");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getInChildren<Text>(true)->text, "Outdoor: Bicycle 2 played, 2 won; Football 1 played, 0 won");
}

}  // namespace
}  // namespace kt
