#pragma once
// Computer driver: follows its own route of waypoints and produces VehicleControl.
#include <cstddef>
#include <vector>

#include "platform/physics/vehicle.h"

namespace kt::phys {

struct AiRoute {
  std::vector<Vec3> waypoints;
  bool loop = false;
  float reachRadius = 4.f;   // a waypoint counts as passed inside this distance (ground plane)
  float cruiseSpeed = 8.f;   // m/s on straights
  float cornerSpeed = 4.f;   // m/s when the next turn is sharp
};

class AiDriver {
 public:
  explicit AiDriver(AiRoute route = {});
  void setRoute(AiRoute route);
  // A disabled driver holds the car with the brake (e.g. before the race starts).
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // Computes controls from the car's pose and forward speed; advances waypoints.
  VehicleControl update(const Pose& car, float speed);
  // True once the last waypoint of a route without loop has been reached.
  bool finished() const { return finished_; }
  std::size_t target() const { return next_; }
  std::size_t laps() const { return laps_; }

 private:
  AiRoute route_;
  std::size_t next_ = 0;
  std::size_t laps_ = 0;
  bool enabled_ = true;
  bool finished_ = false;
};

}  // namespace kt::phys
