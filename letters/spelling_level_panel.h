#pragma once
// The level-complete panel of the word games: child 0 the backdrop, children 1 .. n-1 the
// cards one of which is shown; a card's child 3 holds the praise picture (its child 0) and
// the reward line (its child 1).
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "shell/reward_line.h"

namespace kt {

class Engine;

struct LevelCard {
  GameObject* card = nullptr;
  GameObject* picture = nullptr;
  GameObject* rewardText = nullptr;
};

// The backdrop and one card drawn at random, the card showing a praise picture drawn at
// random and "REWARD: <coins> COINS". A panel with no card logs and shows the backdrop.
LevelCard showLevelCard(Engine& e, GameObject& panel, const std::vector<Sprite>& praise, int reward);


}  // namespace kt
