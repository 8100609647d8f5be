#pragma once
// What each outdoor game pays, and when: one row a rule. The amounts multiply a scene value of
// the game (named in the row), sometimes by a whole number drawn at random.
#include <string_view>

#include "shell/scene_names.h"

namespace kt {

class Random;

enum class CoinMoment { Checkpoint, Finish };

struct CoinRule {
  std::string_view game;  // the game's scene name
  CoinMoment moment;
  std::string_view factor;  // the scene value the coins multiply
  int drawFrom = 1, drawTo = 1;  // the multiplier, drawn from..to, both included
  int extra = 0;                 // coins on top
  int onlyPlace = 0;             // paid for this finishing place only; 0: any place
  int minGoals = 0;              // paid from this many goals on
};

inline constexpr CoinRule kCoinRules[] = {
    // A checkpoint pays its value and one more; the finish 3 to 9 times its value.
    {scenes::kBicycleRiding, CoinMoment::Checkpoint, "energyGainedBy1Point", 1, 1, 1},
    {scenes::kBicycleRiding, CoinMoment::Finish, "energyByLevelCmplete", 3, 9},
    // Every checkpoint 3 to 9 times its value; the finish pays first place only.
    {scenes::kKartDrive, CoinMoment::Checkpoint, "energyBy1CheckPass", 3, 9},
    {scenes::kKartDrive, CoinMoment::Finish, "energyByLevelCmplete", 1, 1, 0, 1},
    // Every checkpoint its value (the start counts as one); every finish, whatever the place.
    {scenes::kRunRace, CoinMoment::Checkpoint, "energyBy1CheckPass"},
    {scenes::kRunRace, CoinMoment::Finish, "energyByLevelCmp", 3, 9},
    // 15 goals of 30 win.
    {scenes::kFootBallGamePlay, CoinMoment::Finish, "energyByLevelCmplete", 3, 9, 0, 0, 15},
};

// How a round ended, for the rules that ask.
struct CoinOutcome {
  int place = 0;
  int goals = 0;
};

// The rule of a game at a moment; null when the game pays nothing then.
const CoinRule* coinRule(std::string_view game, CoinMoment moment);

// The coins a rule pays for `factor` (the scene value it names): 0 when the outcome does not
// meet it. Draws from `random` only for a rule with a range.
int coinsFor(const CoinRule& rule, int factor, const CoinOutcome& outcome, Random& random);

}  // namespace kt
