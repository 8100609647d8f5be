// The outdoor games' coin rules, as tables of cases.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "progress/coin_rules.h"

namespace kt {
namespace {

struct FixedCase {
  const char* game;
  CoinMoment moment;
  int factor;
  CoinOutcome outcome;
  int coins;
};

// The bicycle checkpoint pays one more than the factor, so 5 gives 6 and 0 still gives 1. The kart
// finish pays its factor for first place and nothing for second or third.
TEST(CoinRules, FixedAmountsAndConditions) {
  const FixedCase cases[] = {
      {"BicycleRiding", CoinMoment::Checkpoint, 5, {}, 6},
      {"BicycleRiding", CoinMoment::Checkpoint, 0, {}, 1},
      {"KartDrive", CoinMoment::Finish, 100, {.place = 1}, 100},
      {"KartDrive", CoinMoment::Finish, 100, {.place = 2}, 0},
      {"KartDrive", CoinMoment::Finish, 100, {.place = 3}, 0},
      {"RunRace", CoinMoment::Checkpoint, 5, {}, 5},
      {"FootBallGamePlay", CoinMoment::Finish, 10, {.goals = 14}, 0},
      {"FootBallGamePlay", CoinMoment::Finish, 10, {.goals = 0}, 0},
  };
  for (const FixedCase& c : cases) {
    const CoinRule* rule = coinRule(c.game, c.moment);
    // Stops the whole test, since the rule is dereferenced below.
    ASSERT_NE(rule, nullptr) << c.game;
    Random random(7);
    EXPECT_EQ(coinsFor(*rule, c.factor, c.outcome, random), c.coins) << c.game << " " << c.factor;
  }
  // Null means the game has no rule for that moment, unlike a rule that exists but pays 0, as for
  // 14 goals.
  EXPECT_EQ(coinRule("FootBallGamePlay", CoinMoment::Checkpoint), nullptr) << "a shot is no checkpoint";
  EXPECT_EQ(coinRule("Games2D", CoinMoment::Finish), nullptr);
}

struct DrawCase {
  const char* game;
  CoinMoment moment;
  CoinOutcome outcome;
};

// A drawn multiplier is a whole number from 3 to 9, both ends included, and nothing else.
TEST(CoinRules, DrawnAmountsAreThreeToNineTimesTheFactor) {
  // 15 goals is the lowest paying count here, against 14 paying nothing in the fixed cases.
  const DrawCase cases[] = {
      {"BicycleRiding", CoinMoment::Finish, {}},
      {"KartDrive", CoinMoment::Checkpoint, {}},
      {"RunRace", CoinMoment::Finish, {.place = 3}},
      {"FootBallGamePlay", CoinMoment::Finish, {.goals = 15}},
      {"FootBallGamePlay", CoinMoment::Finish, {.goals = 30}},
  };
  constexpr int kFactor = 10;
  for (const DrawCase& c : cases) {
    const CoinRule* rule = coinRule(c.game, c.moment);
    ASSERT_NE(rule, nullptr) << c.game;
    Random random(11);
    std::set<int> seen;
    // The seed is fixed, so a run repeats the same draws; with seven equally likely results, 500
    // draws leave practically no chance of missing one.
    for (int i = 0; i < 500; ++i) seen.insert(coinsFor(*rule, kFactor, c.outcome, random));
    EXPECT_EQ(seen, (std::set<int>{30, 40, 50, 60, 70, 80, 90})) << c.game;
  }
}

// Every rule belongs to one of the four outdoor games, each of which pays at its finish.
TEST(CoinRules, EveryOutdoorGamePaysAtItsFinish) {
  const std::set<std::string_view> games{"BicycleRiding", "KartDrive", "RunRace", "FootBallGamePlay"};
  // Checked both ways: the first loop catches a rule for a game outside the set, the second a game
  // left without a finish rule.
  for (const CoinRule& r : kCoinRules) EXPECT_TRUE(games.contains(r.game)) << r.game;
  for (std::string_view g : games) EXPECT_NE(coinRule(g, CoinMoment::Finish), nullptr) << g;
}

}  // namespace
}  // namespace kt
