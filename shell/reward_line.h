#pragma once
// The reward line of every level-complete panel: "REWARD: " + coins + " COINS".
#include <string>

namespace kt {

inline std::string rewardLine(int coins) { return "REWARD: " + std::to_string(coins) + " COINS"; }

}  // namespace kt
