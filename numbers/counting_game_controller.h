#pragma once
// The balloon counting game's expressions and balloons: the target from "Level", the lists,
// and a balloon every 2 s carrying a right or wrong expression.
#include <vector>

#include "numbers/expression_lists.h"
#include "platform/core/random.h"
#include "platform/core/renderables.h"
#include "platform/core/template.h"
#include "platform/core/ui.h"

namespace kt {

class CountingGameController : public Behaviour {
  KT_BEHAVIOUR(CountingGameController)
 public:
  std::vector<TemplateRef> balloon_Prefab;  // at least two
  std::vector<Sprite> ballonSprites;        // the balloons' colours
  Handle<GameObject> balloonsParent;
  Handle<Text> targetNumTxt;
  ExpressionLists lists;
  Handle<Text3D> balloonTxt;
  Handle<GameObject> balloon;
  int lastRandmNum = 0;
  int targetNumber = 2;

  static constexpr float kFirstBalloon = 0.5f, kBalloonEvery = 2;

  void start() override;
  void GenerateBalloons();
  void MultipleNumbers() { kt::MultipleNumbers(lists, targetNumber); }
  void AdditionNumbers() { kt::AdditionNumbers(lists, targetNumber); }
  void SubtractionNumbers() { kt::SubtractionNumbers(lists, targetNumber); }
  void describe(Fields& f) override;

 private:
  int spawned_ = 0;
};

}  // namespace kt
