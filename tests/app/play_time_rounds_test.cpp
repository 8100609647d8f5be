// The day's play time running out in the middle of a round: the round ends as it would, and
// what it paid or bought is kept; the goodbye comes when the screen moves on.
#include <gtest/gtest.h>

#include "app/game_scenes.h"
#include "progress/data_management.h"
#include "tests/shell/parents_fixture.h"

namespace kt {
namespace {

struct RoundsGame : test::ParentsGame {
  RoundsGame() {
    registerScenes = [](Engine& engine) { registerGameScenes(engine); };
  }
  // Plays until the day's time is over, on `scene`, and a minute more.
  void runOut(const char* scene) {
    start(scene);
    setLimit(15);
    play(15 * 60 + 60);
    ASSERT_TRUE(watch().timeUp);
    ASSERT_EQ(this->scene(), scene) << "the round is not cut";
  }
};

// A letter being traced and a level of balloons being popped: each finishes and pays.
TEST(PlayTimeInARound, TheRoundFinishesAndPaysThenTheGoodbye) {
  struct Case { const char* scene; const char* behaviour; const char* finish; const char* leave; };
  const Case cases[] = {{"TraceAlphabet", "GameManager1", "ShowLevelUpPanel", nullptr},
                        {"CountingGamePlay", "CountingUIController", "LevelCompleted", "Home"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    RoundsGame g;
    g.runOut(c.scene);
    const int coins = g.e->prefs().getInt(keys::kCoins);
    ASSERT_TRUE(g.e->findByClass(c.behaviour)->callOperation(c.finish));
    g.play(1);
    EXPECT_GT(g.e->prefs().getInt(keys::kCoins), coins) << "the finished round paid";
    EXPECT_EQ(g.scene(), c.scene);
    if (c.leave) g.e->findByClass(c.behaviour)->callOperation(c.leave);
    g.play(8);
    EXPECT_EQ(g.scene(), "RestTime");
  }
}

// A purchase confirmed after the time is over still charges and unlocks, once; the game it
// opens waits for the next day.
TEST(PlayTimeInARound, APurchaseFinishesAndIsKept) {
  RoundsGame g;
  g.start("Games2D");
  g.e->prefs().setInt(keys::kCoins, 500);
  g.play(1);
  auto* hub = g.e->findByClass("Games2dController");
  ASSERT_TRUE(hub->callOperation("OpenGame", Value(std::string("CountingGamePlay"))));
  g.setLimit(15);
  g.play(15 * 60 + 30);
  ASSERT_TRUE(g.watch().timeUp);
  ASSERT_EQ(g.scene(), "Games2D");
  ASSERT_TRUE(hub->callOperation("UnlockAndOpenLevel"));
  g.play(4);
  EXPECT_EQ(g.scene(), "RestTime");
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 450);
  auto saved = DataManagement::instance()->Load();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->isUnlocked(0));
}

}  // namespace
}  // namespace kt
