#pragma once
// Hands for a rider that is not a finger: a pedal, a brake and a steer value, as a route
// follower writes them (the scripted mode's `drive`), turned into the riding buttons' flags
// of the bicycle's input script. Quiet while all three are 0, so the buttons keep working.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace kt {

class keyboardControls;

class RiderHands : public Behaviour {
  KT_BEHAVIOUR(RiderHands)
 public:
  Handle<keyboardControls> controls;
  float throttle = 0, brake = 0, steer = 0;

  void update() override;
  void describe(Fields& f) override;

 private:
  bool holding_ = false;
};

}  // namespace kt
