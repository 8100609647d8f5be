#pragma once
// The letter balloon game: balloons carrying letters rise; the child drags the ones with the
// target letter, capital or small, into the basket. The letters run A to Z and round again.
#include <string>
#include <vector>

#include "numbers/counting_family.h"

namespace kt {

class AlphabetGameController : public CountingFamilyScreen {
  KT_BEHAVIOUR(AlphabetGameController)
 public:
  int coinsByGameCmp = 100;
  Handle<GameObject> helicopter;
  TemplateRef wrongStars_prefab, levelUp_particle, stars_prefab;
  std::vector<TemplateRef> balloon_Prefab;
  std::vector<Sprite> ballonSprites;
  Handle<GameObject> balloonsParent;
  Handle<Text3D> balloonTxt;
  Handle<GameObject> balloon;
  int lastRandmNum = 0;
  std::string alphabetsCapital, alphabetsSmall;
  int targetNumber = 0;

  static inline bool isLevelComplete = false;
  static inline Handle<AlphabetGameController> instance;

  void awake() override { instance = this; }

  void GenerateBalloons();
  void AddSliderValue();
  void SubtractSliderValue();
  void ChangeSliderValue();
  void LevelCompleted();
  void Next();
  void Home();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  int spawned_ = 0;
};

// The letter of a level counter (0 to 25; anything else read as A).
int letterIndex(int stored);

}  // namespace kt
