#pragma once
// An on-screen pedal or steer button of a car: holds one of the car's own controls down while
// its button's HoldButton is held, so two fingers hold steer and gas at once.
#include "platform/core/behaviour.h"

namespace kt {

enum class Pedal { Left, Right, Gas, Brake, Reverse };

class CarPedal : public Behaviour {
  KT_BEHAVIOUR(CarPedal)
 public:
  Handle<GameObject> car;
  Pedal pedal = Pedal::Gas;
  void onDisable() override { hold(false); }
  void describe(Fields& f) override;

 private:
  void hold(bool on);
};

}  // namespace kt
