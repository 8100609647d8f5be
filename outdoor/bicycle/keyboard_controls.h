#pragma once
// The bicycle's input script: every frame it writes the "gameScenario" control hub from the
// keys and the on-screen riding buttons (pedal, brake, reverse, and the two steering buttons).
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace kt {

class BikeControlHub;

class keyboardControls : public Behaviour {
  KT_BEHAVIOUR(keyboardControls)
 public:
  static constexpr float kPedal = 0.8093525f;  // 0.9 / 1.112: the pedal button's push

  Handle<GameObject> ctrlHub;               // the "gameScenario" object
  Handle<BikeControlHub> outsideControls;   // its control hub
  bool velocity = false, brake = false, reverse = false;  // held by the riding buttons
  float steer = 0;  // held by the steering buttons: -1 left .. 1 right, added to the axis

  // The next frame asks the bicycle to go back upright to its restart point.
  void RestartBike() { restartAsked_ = true; }

  void start() override;
  void update() override;
  void describe(Fields& f) override;

 private:
  bool restartAsked_ = false;
};

}  // namespace kt
