#pragma once
// The one place where coins change: earned, spent, or paid for a level bought with coins.
// A plain value over the engine's preference store and the save manager, made where it is
// needed; it keeps nothing of its own.
#include <cstddef>
#include <string>

#include "progress/coin_rules.h"
#include "progress/player_data.h"

namespace kt {

class Engine;

class ProgressService {
 public:
  explicit ProgressService(Engine& e) : engine_(e) {}

  // The balance, the preference "coins" (0 when never written).
  int balance() const;
  // Adds a reward to the balance.
  void earn(int coins);
  // Adds what a game's coin rule pays for `factor` and `outcome`; returns it.
  int earn(const CoinRule& rule, int factor, const CoinOutcome& outcome = {});
  // Takes coins from the balance, on disk before it returns. The balance is not tested: the
  // caller decided the price could be paid.
  void spend(int coins);

  enum class Unlock {
    AlreadyOpen,  // nothing written, nothing taken
    Bought,       // saved, then the price taken
    NotSaved,     // the save failed: still locked in `data`, no coins taken (logged)
  };
  // Marks level `entry` unlocked in `data`, saves the whole record, and only then takes the
  // price. `what` names the level in the log line of a failed save.
  Unlock unlock(PlayerData& data, std::size_t entry, int price, const std::string& what);

 private:
  Engine& engine_;
};

}  // namespace kt
