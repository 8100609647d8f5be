/*
 * Finds the payout row for a game and moment, and turns it into coins.
 */
#include "progress/coin_rules.h"

#include "platform/core/random.h"

namespace kt {

const CoinRule* coinRule(std::string_view game, CoinMoment moment) {
  // The first matching row wins; the pointer refers to the constant table and stays valid.
  for (const CoinRule& r : kCoinRules)
    if (r.game == game && r.moment == moment) return &r;
  return nullptr;
}

int coinsFor(const CoinRule& rule, int factor, const CoinOutcome& outcome, Random& random) {
  if (rule.onlyPlace != 0 && outcome.place != rule.onlyPlace) return 0;
  if (outcome.goals < rule.minGoals) return 0;
  // An integer draw excludes its upper end.
  const int times = rule.drawTo > rule.drawFrom ? random.range(rule.drawFrom, rule.drawTo + 1) : rule.drawFrom;
  // Factor 5, draw 4 and extra 1 pay 21.
  return factor * times + rule.extra;
}

}  // namespace kt
