#pragma once
// A figure seated on a vehicle: every frame its hands reach for the grips (a steering wheel,
// handlebars) and its feet for the pedals, wherever the vehicle has gone. On a bicycle the
// crank, the wheels and the bars also turn with the ride, and the crank's turns become the
// rider's "crank" phase, so the legs pedal exactly as fast as the pedals go round.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace kt {
class Animator;
class BicycleController;
}  // namespace kt

namespace kt::props {

class VehicleRider : public Behaviour {
  KT_BEHAVIOUR(VehicleRider)
 public:
  Handle<Animator> rider;
  Handle<GameObject> leftGrip, rightGrip, leftPedal, rightPedal;
  Handle<BicycleController> bicycle;
  Handle<GameObject> crank, frontWheel, rearWheel, bars;
  float turns = 0;  // crank turns so far, the rider's phase

  void update() override;
  void describe(Fields& f) override;
};

}  // namespace kt::props
