#pragma once
// The number ball game: a set of wandering balls with sums; the child taps every ball that
// makes the target.
#include "numbers/expression_lists.h"
#include "numbers/number_ball_screen.h"

namespace kt {

class BallGameController : public BallFamilyScreen {
  KT_BEHAVIOUR(BallGameController)
 public:
  ExpressionLists lists;
  int targetNumber = 2;
  static inline Handle<BallGameController> instance;

  void awake() override { instance = this; }
  void SetNumber();
  void Next();

 protected:
  void describeScreen(Fields& f) override;
  const char* levelKey() const override;
  int checkValue() const override { return 0; }
  void prepare() override;
  void label(GameObject& b, int k) override;
  int completeLevel() override;
};

}  // namespace kt
