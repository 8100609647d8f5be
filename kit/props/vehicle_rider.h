#pragma once
// A figure seated on a vehicle: every frame its hands reach for the grips (a steering wheel,
// handlebars) and its feet for the pedals, wherever the vehicle has gone. On a bicycle the
// crank, the wheels and the bars also turn with the ride, and the crank's turns become the
// rider's "crank" phase, so the legs pedal exactly as fast as the pedals go round.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/world/figure.h"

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

// Seats a figure on a vehicle: under `model`, its hips on `seat` (they sit `hipsAbove` metres of a
// 1.2 m figure over its root in the pose row `row`, which is raised), its hands on the grips.
// The rig that keeps them there goes on `vehicle`.
struct SeatSetup {
  std::string name;
  FigureLook look;
  Vec3 seat{};
  float hipsAbove = 0.46f;
  std::string row;
  GameObject* leftGrip = nullptr;
  GameObject* rightGrip = nullptr;
};
VehicleRider& seatFigure(Scene& s, GameObject& vehicle, GameObject& model, const SeatSetup& setup);

}  // namespace kt::props
