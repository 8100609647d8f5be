#pragma once
// The letter ball game: wandering balls with letters; the child taps every ball with the
// target letter, capital or small. The letters run A to Z and round again.
#include <string>

#include "numbers/number_ball_screen.h"

namespace kt {

class AlphaBallGameController : public BallFamilyScreen {
  KT_BEHAVIOUR(AlphaBallGameController)
 public:
  std::string alphabetsCapital, alphabetsSmall;
  int coinsByGameCmp = 100;
  int targetNumber = 0;
  static inline Handle<AlphaBallGameController> instance;

  void awake() override { instance = this; }
  void SetNumber();
  void Next();

 protected:
  void describeScreen(Fields& f) override;
  const char* levelKey() const override;
  int checkValue() const override { return 1; }
  void prepare() override;
  void label(GameObject& b, int k) override;
  int completeLevel() override;

 private:
  char otherLetter(bool capital);
};

}  // namespace kt
