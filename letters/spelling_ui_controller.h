#pragma once
// The panels of the spelling game: the level-complete card with its reward, Next and Home.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/resources.h"

namespace kt {

class SpellGameController;

class SpellUIController : public Behaviour {
  KT_BEHAVIOUR(SpellUIController)
 public:
  static constexpr int kWords = 26;
  static constexpr int kLastWord = 25;
  static constexpr int kInterstitialEvery = 3;

  std::vector<Sprite> aplauseSprites;
  int coinsPerLvl = 10;
  int coinsOnGameCmp = 50;
  Handle<GameObject> levelCmpPanel;
  Handle<SpellGameController> game;
  int reward = 0;

  static inline bool isLevelCmp = false;
  static inline bool backToHome = false;

  void start() override;
  void update() override;
  void Next();
  void Home();
  void describe(Fields& f) override;
};

}  // namespace kt
