#pragma once
// The countdown picture both races show before the start: a round sign that counts "3", "2",
// "1" and "GO!" a second each from the moment it is shown, with a pop on every step, and says
// "Three, two, one, go!" as it appears.
#include "platform/core/behaviour.h"
#include "shell/ui_kit.h"

namespace kt::outdoor {

inline constexpr const char* kCountdownSpeech = "Three, two, one, go!";

class RaceCountdown : public Behaviour {
  KT_BEHAVIOUR(RaceCountdown)
 public:
  Handle<GameObject> digitTxt;  // the sign's text
  float step = 1;               // seconds a number stays
  int shown = 3;                // 3, 2, 1, then 0 for "GO!" (read-back)

  void onEnable() override;
  void update() override;
  void describe(Fields& f) override;

 private:
  void show(int n);
  float time_ = 0;
};

// The sign, hidden, at the top middle of `canvas` (clear of the karts' labels and the buttons).
GameObject& buildCountdown(Scene& s, GameObject& canvas, const std::string& name = "CountDownImg");

}  // namespace kt::outdoor
