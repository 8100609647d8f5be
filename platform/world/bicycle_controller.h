#pragma once
// The ridden bicycle. BicycleController reads a BikeControlHub's fields every frame, moves the
// bike over the ground (sampled from the static colliders) and places its object. The object
// gets a kinematic body (a box collider is added when it has none) so zones see the bike.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/motion/bicycle.h"

namespace kt {

// The rider's controls, by the names the ride's input script writes.
class BikeControlHub : public Behaviour {
  KT_BEHAVIOUR(BikeControlHub)
 public:
  float Vertical = 0;
  float Horizontal = 0;
  float VerticalMassShift = 0;
  float HorizontalMassShift = 0;
  bool rearBrakeOn = false;
  bool restartBike = false;
  bool fullRestartBike = false;
  bool reverse = false;

  motion::BicycleControlHub values() const {
    return {Vertical, Horizontal, VerticalMassShift, HorizontalMassShift, rearBrakeOn, restartBike, fullRestartBike, reverse};
  }
  void describe(Fields& f) override;
};

class BicycleController : public Behaviour {
  KT_BEHAVIOUR(BicycleController)
 public:
  Handle<BikeControlHub> hub;     // empty: the hub on the same object
  Handle<GameObject> starEffect;  // the star particle effect the ride plays (drawn elsewhere)
  motion::BicycleSettings settings;
  std::function<void(const std::string& tag, GameObject& zone)> onZoneEnter, onZoneExit;
  std::string lastZoneTag;
  float speed = 0;  // read-back, m/s

  const motion::Bicycle* bicycle() const { return bike_ ? &*bike_ : nullptr; }
  void setRestartPoint(Vec3 position, float yawDeg);
  void turnBy(float degrees);

  void awake() override;
  void onEnable() override;
  void update() override;
  void onTriggerEnter(GameObject& other) override;
  void onTriggerExit(GameObject& other) override;
  void describe(Fields& f) override;

 private:
  void place();
  std::optional<motion::Bicycle> bike_;
};

}  // namespace kt
