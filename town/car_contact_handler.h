#pragma once
// The town car's contact handler, beside its CarController: zones the car drives into are
// reported to the town's controller by tag. A destination mark stops the car where it is
// (speed 0, body frozen) and goes away before the controller hears of it.
#include "platform/core/behaviour.h"

namespace kt {

class CarContactHandler : public Behaviour {
  KT_BEHAVIOUR(CarContactHandler)
 public:
  static constexpr const char* kTargetPosition = "TargetPosition";
  static constexpr const char* kHomePosition = "homePosition";
  static constexpr const char* kCheckPoint = "checkPoint";

  void onTriggerEnter(GameObject& other) override;

 private:
  void stopAt(GameObject& zone);
};

}  // namespace kt
