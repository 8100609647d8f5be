#pragma once
// The panels of picture matching: the level text, the level-complete card and its reward,
// Next and Home.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/resources.h"
#include "platform/core/template.h"

namespace kt {

class GameController;

class UIController : public Behaviour {
  KT_BEHAVIOUR(UIController)
 public:
  static constexpr int kInterstitialEvery = 3;
  static constexpr int kHighLevel = 10;  // past it a level pays a flat amount
  static constexpr int kHighLevelReward = 100;

  std::vector<TemplateRef> levelEndParticles;
  std::vector<Sprite> aplauseSprites;
  int coinsPerLvl = 10;
  Handle<GameObject> levelCmpPanel;
  Handle<GameObject> levelText;
  Handle<GameController> game;
  int reward = 0;
  Handle<GameObject> endPrticles;

  static UIController* instance() { return instance_.get(); }

  void awake() override { instance_ = this; }
  void start() override { showLevel(); }
  void update() override { showLevel(); }
  void LevelCompleted();
  void Next();
  void Home();
  void describe(Fields& f) override;

 private:
  void showLevel();
  static inline Handle<UIController> instance_;
};

}  // namespace kt
