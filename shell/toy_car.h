#pragma once
// The menu's family car, drawn from shapes: now and then its wheels turn (a bolt on each hub
// goes round) and the car rocks on its springs.
#include <vector>

#include "platform/core/behaviour.h"

namespace kt {

class ToyCar : public Behaviour {
  KT_BEHAVIOUR(ToyCar)
 public:
  static constexpr float kPeriod = 5;      // seconds between turns
  static constexpr float kTurnSeconds = 1.6f;
  static constexpr float kBoltRadius = 14;
  std::vector<Handle<GameObject>> bolts;  // one on each wheel
  Handle<GameObject> body;
  float angle = 0;
  bool turning = false;

  void start() override;
  void update() override;
  void describe(Fields& f) override;

 private:
  float bodyY_ = 0;
};

}  // namespace kt
