/*
 * Coins are a single integer preference, read afresh by each call. An unlock goes through the
 * record in memory, then the save file, then the balance, and a failure on the way leaves the
 * balance as it was.
 */
#include "progress/progress_service.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "progress/data_management.h"
#include "shell/keys.h"

namespace kt {

int ProgressService::balance() const { return engine_.prefs().getInt(keys::kCoins); }

void ProgressService::earn(int coins) { engine_.prefs().setInt(keys::kCoins, balance() + coins); }

int ProgressService::earn(const CoinRule& rule, int factor, const CoinOutcome& outcome) {
  const int coins = coinsFor(rule, factor, outcome, engine_.random());
  if (coins != 0) earn(coins);
  return coins;
}

void ProgressService::spend(int coins) { engine_.prefs().setIntSynced(keys::kCoins, balance() - coins); }

ProgressService::Unlock ProgressService::unlock(PlayerData& data, std::size_t entry, int price,
                                                const std::string& what) {
  if (data.isUnlocked(entry)) return Unlock::AlreadyOpen;
  // A short list grows with locked levels: entry 5 on an empty list makes six.
  if (data.levels.size() <= entry) data.levels.resize(entry + 1);
  data.levels[entry].islevelUnlocked = true;
  DataManagement* dm = DataManagement::instance();
  // Without a save manager the unlock counts as not saved, so the flag goes back to locked before
  // returning.
  if (!dm || !dm->Save(data)) {
    data.levels[entry].islevelUnlocked = false;
    engine_.log().error("The unlock of \"" + what + "\" was not saved; no coins were taken");
    return Unlock::NotSaved;
  }
  spend(price);
  return Unlock::Bought;
}

}  // namespace kt
