#pragma once
// A route arrow that floats over the car and points at the lit checkpoint of its group, or,
// once the group is gone, at its destination mark. Its pedals are the car's own controls:
// CarPedal holds one of them down while its button's HoldButton is held, so two fingers hold
// steer and gas at once.
#include "platform/core/behaviour.h"

namespace kt {

class CarController;

class RouteArrow : public Behaviour {
  KT_BEHAVIOUR(RouteArrow)
 public:
  Handle<GameObject> car;
  Handle<GameObject> group;        // checkpoints in driving order
  Handle<GameObject> destination;  // the mark at the end of the route
  float height = 2.3f;
  void lateUpdate() override;
};

enum class Pedal { Left, Right, Gas, Brake };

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
