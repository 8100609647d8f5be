// Whole games played by bots through the engine loop, the way the keeper was tuned: a child who
// swipes at any point of the goal mouth wins most games, one who aims at the keeper does not;
// a swipe to a side scores about 7 times in 10, a straight one rarely.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "platform/core/random.h"
#include "tests/outdoor/football/football_fixture.h"

namespace kt {
namespace {

using test::Football;

// Where on the window the goal mouth is, as fractions from the top left (16:9).
constexpr float kMouthLeft = 0.37f, kMouthRight = 0.63f, kMouthTop = 0.28f, kMouthBottom = 0.46f;
constexpr float kBotFrame = 1.f / 30;

// One game of 30 shots: `aim` picks the point of each swipe and its seconds.
template <class Aim>
int play(std::uint64_t seed, Aim aim) {
  Football f({1280, 720}, seed);
  Random r(seed * 7919 + 1);
  for (int shot = 0; shot < FootBallGameController::kShots; ++shot) {
    auto [to, seconds] = aim(r);
    f.swipe({0.5f, 0.9f}, to, seconds, kBotFrame);
    f.untilNextBall(12, kBotFrame);
  }
  EXPECT_TRUE(f.game().lvlCmpPanel->activeSelf());
  return f.game().noOfGoals;
}

struct Aimed { Vec2 to; float seconds; };

TEST(FootballBotsTest, SwipesAtTheGoalMouthWinMostGamesAndSwipesAtTheKeeperLose) {
  int won = 0, keeperBest = 0;
  for (std::uint64_t g = 1; g <= 10; ++g) {
    int mouth = play(g, [](Random& r) {
      return Aimed{{r.range(kMouthLeft, kMouthRight), r.range(kMouthTop, kMouthBottom)}, r.range(0.15f, 0.5f)};
    });
    int atKeeper = play(g + 100, [](Random& r) {
      return Aimed{{r.range(0.48f, 0.52f), r.range(kMouthTop, kMouthBottom)}, r.range(0.15f, 0.5f)};
    });
    std::cout << "game " << g << ": goal mouth " << mouth << ", at the keeper " << atKeeper << "\n";
    won += mouth >= FootBallGameController::kGoalsToWin;
    keeperBest = std::max(keeperBest, atKeeper);
  }
  EXPECT_GE(won, 7);
  EXPECT_LT(keeperBest, FootBallGameController::kGoalsToWin);
}

TEST(FootballBotsTest, ASwipeToASideScoresAboutSevenTimesInTenAndAStraightOneRarely) {
  struct Case { const char* name; float fromMiddle0, fromMiddle1; float least, most; };
  for (Case c : {Case{"to a side", 0.04f, 0.13f, 0.6f, 0.85f}, Case{"straight", 0, 0.015f, 0, 0.15f}}) {
    int goals = 0, shots = 0;
    for (std::uint64_t g = 1; g <= 3; ++g) {
      goals += play(g + 200, [&](Random& r) {
        float side = r.value() < 0.5f ? -1.f : 1.f;
        return Aimed{{0.5f + side * r.range(c.fromMiddle0, c.fromMiddle1), r.range(kMouthTop, kMouthBottom)},
                     r.range(0.15f, 0.5f)};
      });
      shots += FootBallGameController::kShots;
    }
    float rate = static_cast<float>(goals) / static_cast<float>(shots);
    std::cout << c.name << ": " << goals << " goals of " << shots << "\n";
    EXPECT_GE(rate, c.least) << c.name;
    EXPECT_LE(rate, c.most) << c.name;
  }
}

}  // namespace
}  // namespace kt
