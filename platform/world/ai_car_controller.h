#pragma once
// Computer driver of a CarController on the same object: follows a route of points. While
// disabled the car holds its brake.
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/motion/route_follower.h"

namespace kt {

class AiCarController : public Behaviour {
  KT_BEHAVIOUR(AiCarController)
 public:
  // The route: marker objects (their positions when driving starts), or setRoute().
  std::vector<Handle<GameObject>> waypoints;
  motion::RouteFollowerSettings settings;
  int lapsCompleted = 0;
  int pointsReached = 0;
  bool finished = false;

  void setRoute(std::vector<Vec3> points);
  void restart();
  motion::VehicleControl drive(Vec3 position, Quat rotation, float speed);
  const motion::RouteFollower* follower() const { return follower_ ? &*follower_ : nullptr; }

  void awake() override;
  void describe(Fields& f) override;

 private:
  std::vector<Vec3> points_;
  bool explicitRoute_ = false;
  std::optional<motion::RouteFollower> follower_;
};

}  // namespace kt
